// The texts of our stand-ins for the system's own dialogs, in the user's language like the toolkit's.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace platform {

// A stand-in's text in the language of the installed translations; the English text is the key.
QString SystemText(const char* english);

// The toolkit's translations (standard buttons, file dialogs) and ours, for one language.
class SystemLanguage {
public:
    // Installs the translations for the locale's language in place of the ones installed before;
    // English, or a language without translations, installs none.
    void use(const QLocale& locale);

private:
    class OwnTexts : public QTranslator {
    public:
        bool isEmpty() const override { return !russian_; }
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
        bool russian_ = false;
    };

    QTranslator toolkit_;
    OwnTexts own_;
};

} // namespace platform
