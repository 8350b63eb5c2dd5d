/*
 * Tests the main window's menus and the way it hands over to the protocol and transfer windows.
 * Each test gets a new Program, so the start values hold again whatever the test before it did.
 * Menu actions are triggered, and their effect is read from the widgets, from Band and from Image.
 * Messages are read from UiRecorder, whose single instance is shared between tests and is
 * therefore cleared in SetUp.
 */
#include "chanprog/Program.h"
#include "support/UiRecorder.h"

#include <QTest>
#include <gtest/gtest.h>

using chanprog::Program;
using support::UiRecorder;

namespace {

struct MainWindow : ::testing::Test {
    void SetUp() override {
        UiRecorder::instance().clear();
        program.FormMain.show();
    }
    Program program;
    TFormMain& main = program.FormMain;
};

} // namespace

TEST_F(MainWindow, StartsWithItsMenuOnly) {
    EXPECT_EQ(main.windowTitle(), "Тевлар 5Т-70");
    EXPECT_EQ(main.centralWidget()->size(), QSize(797, 397));
    EXPECT_FALSE(main.Panel1->isVisible());
    // Panel1 is hidden, so isVisible would be false for its children in any case; isVisibleTo asks
    // for their own state.
    EXPECT_FALSE(main.StringGrid1->isVisibleTo(main.Panel1));
    EXPECT_FALSE(main.Memo1->isVisibleTo(main.Panel1));
    EXPECT_FALSE(main.Panel3->isVisibleTo(main.Panel1));
    EXPECT_EQ(main.DataChecked, 0);
    // The start choice is no module and the 144-174 MHz band, which agrees with Band and the
    // window title.
    EXPECT_TRUE(main.N10->isChecked());
    EXPECT_TRUE(main.N3063->isChecked());
    EXPECT_FALSE(main.N3064->isEnabled());
    EXPECT_FALSE(main.N3065->isEnabled());
    EXPECT_EQ(main.Band, chanprog::Band144_174);
    EXPECT_EQ(main.Edit1->text(), "10");
    EXPECT_EQ(main.Edit2->text(), "140000");
    EXPECT_EQ(main.Edit3->text(), "1000");
    EXPECT_FALSE(program.Form1.isVisible());
    EXPECT_FALSE(program.FormProtokol.isVisible());
}

TEST_F(MainWindow, MenuCaptionsStandAsTheOperatorReadsThem) {
    // Separators have an empty text, so they appear as empty strings and their positions are
    // compared too.
    const std::pair<QMenu*, QStringList> menus[] = {
        {main.N1, {"Создать шаблон", "", "Запись в файл", "Чтение файла"}},
        {main.N7, {"Нет модуля", "Маскиратор 07ЛМ300-02Д", "Модуль Кварон", "Маскиратор Ровель",
                   "Маскиратор типа \"Ширмак\""}},
        {main.N16, {"Создать протокол", "", "Запись/Чтение данных", "Тип радиостанции"}},
        {main.N8, {"30-60 МГц", "144-174 МГц", "300-345 МГц", "400-486 Мгц"}},
    };
    for (const auto& [menu, captions] : menus) {
        QStringList actual;
        for (QAction* a : menu->actions()) actual << a->text();
        EXPECT_EQ(actual, captions) << menu->objectName().toStdString();
    }
    QStringList top;
    for (QAction* a : main.MainMenu1->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"Каналы", "Доп. оборудование", "Ретранслятор", "Контроль", "Станция", "Выход"}));
    EXPECT_EQ(main.N7->title(), "Модули ");
    EXPECT_TRUE(main.N6->isSeparator());
    EXPECT_TRUE(main.N21->isSeparator());
}

TEST_F(MainWindow, BandItemsSetCaptionBandTypeAndHideTheTable) {
    struct Case {
        // A pointer to member, which the loop applies to this test's own window.
        QAction* TFormMain::*item;
        const char* caption;
        chanprog::BandValues band;
        int radioType;
        const char* edit2;
    };
    // The 30-60 MHz band comes first, so that the second case has to change back from it and
    // cannot pass on the start values.
    const Case cases[] = {
        {&TFormMain::N3062, "Тевлар 5Т-68", chanprog::Band30_60, 1, "30000"},
        {&TFormMain::N3063, "Тевлар 5Т-70", chanprog::Band144_174, 0, "140000"},
    };
    for (const Case& c : cases) {
        // Shown and set anew for each band, so that hiding them and clearing the flag is the work
        // of the item just triggered.
        main.Panel1->show();
        main.StringGrid1->show();
        main.Memo1->show();
        main.DataChecked = 1;
        (main.*c.item)->trigger();
        EXPECT_EQ(main.windowTitle(), c.caption);
        EXPECT_TRUE((main.*c.item)->isChecked());
        EXPECT_EQ(main.Band, c.band);
        EXPECT_EQ(main.Image.RadioType, c.radioType);
        EXPECT_EQ(main.Edit2->text(), c.edit2);
        EXPECT_FALSE(main.Panel1->isVisible());
        EXPECT_FALSE(main.StringGrid1->isVisibleTo(main.Panel1));
        EXPECT_FALSE(main.Memo1->isVisibleTo(main.Panel1));
        // The image holds synthesizer words of the other band now.
        EXPECT_EQ(main.DataChecked, 0);
    }
}

TEST_F(MainWindow, ModuleItemsSetTheModuleTypeOnly) {
    // N10 is the start choice and comes last, so its type 0 has to replace the 4 set before it.
    QAction* items[] = {main.N07300021, main.N12, main.N9, main.N13, main.N10};
    const int types[] = {1, 2, 3, 4, 0};
    for (int i = 0; i < 5; ++i) {
        items[i]->trigger();
        EXPECT_EQ(main.Image.ModuleType, types[i]);
        EXPECT_TRUE(items[i]->isChecked());
        EXPECT_EQ(main.Image.RadioType, 0);
        EXPECT_EQ(main.windowTitle(), "Тевлар 5Т-70");
    }
}

TEST_F(MainWindow, ProtocolIsRefusedUntilACheckPassed) {
    main.N22->trigger();
    EXPECT_EQ(UiRecorder::instance().events,
              QStringList{"message:Пока не будет произведена проверка данных, протокол создаваться не будет!!!"});
    EXPECT_FALSE(program.FormProtokol.isVisible());
    EXPECT_FALSE(main.isMinimized());

    // Set by hand instead of running a check: the flag is enough to open the protocol window, even
    // with no table made.
    main.DataChecked = 1;
    main.N22->trigger();
    EXPECT_TRUE(program.FormProtokol.isVisible());
    EXPECT_TRUE(main.isMinimized());
    program.FormProtokol.BitBtn2Click();
    EXPECT_FALSE(program.FormProtokol.isVisible());
    EXPECT_FALSE(main.isMinimized());
}

TEST_F(MainWindow, TransferWindowOpensWithoutACheckAndItsExitShowsTheTable) {
    main.N17->trigger();
    EXPECT_TRUE(program.Form1.isVisible());
    EXPECT_TRUE(main.isMinimized());
    // No refusal although DataChecked is still 0, unlike the protocol item.
    EXPECT_TRUE(UiRecorder::instance().events.isEmpty());

    QTest::mouseClick(program.Form1.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(program.Form1.isVisible());
    EXPECT_FALSE(main.isMinimized());
    // The table appears though none was created before: leaving the transfer window itself shows
    // panel, memo and grid.
    EXPECT_TRUE(main.Panel1->isVisible());
    EXPECT_TRUE(main.Memo1->isVisible());
    EXPECT_TRUE(main.StringGrid1->isVisible());
}

TEST_F(MainWindow, BandAndModuleChoiceSurviveATripToTheTransferWindow) {
    main.N3062->trigger();
    main.N12->trigger();
    main.N17->trigger();
    program.Form1.BitBtn1Click();
    // Activation and the pending events are delivered as well, since a handler running on them
    // could put the start values back.
    main.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(main.windowTitle(), "Тевлар 5Т-68");
    EXPECT_TRUE(main.N3062->isChecked());
    EXPECT_EQ(main.Band, chanprog::Band30_60);
    EXPECT_EQ(main.Image.RadioType, 1);
    EXPECT_EQ(main.Image.ModuleType, 2);
    EXPECT_EQ(main.Edit2->text(), "30000");
}

TEST_F(MainWindow, OtherWindowsHaveNoCloseBox) {
    // The windows have different types; the casts give the list one element type.
    for (QWidget* w : {static_cast<QWidget*>(&program.Form1), static_cast<QWidget*>(&program.FormProtokol)}) {
        // With no close box the user is led to the windows' own buttons, whose handlers bring the
        // main window back.
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowSystemMenuHint);
    }
    EXPECT_EQ(program.Form1.windowTitle(), "Прием и передача информации в станцию");
    EXPECT_EQ(program.FormProtokol.windowTitle(), "Создание протокола");
}
