/*
 * Looks up the dialogs' texts through Qt's translation machinery, with the English text as key.
 * SystemLanguage::use decides which translators are installed, and SystemText then gets its answer
 * from whichever of them knows the context. For a language such as German the toolkit's texts may
 * be translated while these stay English.
 */
#include "SystemTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstring>

namespace platform {

namespace {

constexpr const char* Context = "platform::SystemText";

struct Translation {
    const char* english;
    const char16_t* russian;
};

// Keys are compared byte for byte, line breaks and "%1" included, so a changed English text must
// change here too.
constexpr Translation russianTexts[] = {
    {"This file does not exist.\nCreate the file?", u"Этот файл не существует.\nСоздать файл?"},
    {"Do you want to save the changes you made to \"%1\"?", u"Сохранить изменения в \"%1\"?"},
};

} // namespace

QString SystemText(const char* english) { return QCoreApplication::translate(Context, english); }

QString SystemLanguage::OwnTexts::translate(const char* context, const char* sourceText, const char*,
                                            int) const {
    // Qt allows a null context, and a null text in plural lookups: neither is one of ours.
    if (!russian_ || !context || !sourceText || std::strcmp(context, Context) != 0) return {};
    for (const Translation& t : russianTexts)
        if (std::strcmp(t.english, sourceText) == 0) return QString::fromUtf16(t.russian);
    // A null string sends Qt on to the next translator and finally back to the English text.
    return {};
}

void SystemLanguage::use(const QLocale& locale) {
    QCoreApplication::removeTranslator(&toolkit_);
    QCoreApplication::removeTranslator(&own_);
    own_.russian_ = locale.language() == QLocale::Russian;
    if (own_.russian_) QCoreApplication::installTranslator(&own_);
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
    if (toolkit_.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkit_);
}

} // namespace platform
