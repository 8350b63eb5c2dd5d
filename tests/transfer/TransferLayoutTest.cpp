// The transfer window as the operator sees it before any transfer.
#include "TransferFixture.h"

#include <QRadioButton>

namespace transfer {
namespace {

TEST_F(TransferWindow, ComponentsStandWhereTheRadioIsDrawn) {
    EXPECT_EQ(form.windowTitle(), "Прием и передача информации в станцию");
    EXPECT_EQ(form.size(), QSize(265, 194));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    // This hint is two bits, minimise and maximise; the test passes only if neither is set.
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);

    // Each rectangle is relative to the widget's parent. The radio buttons lie in Panel1, so
    // RadioButton1 at 32, 6 in a panel at 120, 8 stands at 152, 14 in the window, before any panel
    // frame is counted in.
    const std::pair<QWidget*, QRect> places[] = {
        {form.Gauge1, {24, 72, 65, 100}},       {form.StaticText1, {32, 83, 48, 24}},
        {form.Shape1, {39, 8, 3, 65}},          {form.Shape4, {72, 66, 6, 7}},
        {form.Shape3, {35, 129, 43, 33}},       {form.BitBtn2, {120, 97, 137, 25}},
        {form.BitBtn3, {120, 128, 137, 25}},    {form.BitBtn1, {183, 160, 75, 25}},
        {form.Panel1, {120, 8, 135, 51}},       {form.RadioButton1, {32, 6, 65, 17}},
        {form.RadioButton2, {32, 27, 65, 17}},
    };
    for (const auto& [widget, place] : places) EXPECT_EQ(widget->geometry(), place) << widget->objectName().toStdString();
    EXPECT_EQ(form.RadioButton1->parentWidget(), form.Panel1);
    EXPECT_EQ(form.RadioButton2->parentWidget(), form.Panel1);
    // The status field is the radio's display, over the gauge.
    const QObjectList children = form.children();
    // Qt draws later children over earlier siblings. The status field lies wholly inside the
    // gauge's rectangle, so in the opposite order the gauge would cover it.
    EXPECT_GT(children.indexOf(form.StaticText1), children.indexOf(form.Gauge1));
}

TEST_F(TransferWindow, CaptionsHintsAndStartState) {
    // The spaces before and after the captions are part of the comparison.
    const std::pair<QAbstractButton*, const char*> captions[] = {
        {form.BitBtn2, "Запись данных "}, {form.BitBtn3, "Чтение данных "}, {form.BitBtn1, "Выход"},
        {form.RadioButton1, " COM1"},     {form.RadioButton2, " COM2"},
    };
    for (const auto& [button, caption] : captions) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_TRUE(button->font().bold()) << caption;
        EXPECT_TRUE(button->isEnabled()) << caption;
    }
    for (QPushButton* button : {form.BitBtn1, form.BitBtn2, form.BitBtn3})
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.RadioButton1->toolTip(), "Верхний разъем");
    EXPECT_EQ(form.RadioButton2->toolTip(), "Нижний разъем");
    EXPECT_FALSE(form.RadioButton1->isChecked());
    // The second port is the one chosen at the start, and SetUp() points COM2 at the simulated
    // radio, so a test can start a transfer without choosing a port.
    EXPECT_TRUE(form.RadioButton2->isChecked());
    // The same text stands here again after a completed transfer, while a read that times out
    // leaves "AK"; a test that looks for "- -" alone cannot tell a finished read from one that
    // never began.
    EXPECT_EQ(form.StaticText1->text(), "- -");
    EXPECT_EQ(form.Gauge1->Progress(), 0);
    EXPECT_EQ(form.Gauge1->MinValue(), 0);
    EXPECT_EQ(form.Gauge1->MaxValue(), 100);
    // The accessible name is the component's name, not the text it shows.
    EXPECT_EQ(form.Gauge1->accessibleName(), "Gauge1");
    EXPECT_EQ(form.StaticText1->accessibleName(), "StaticText1");
}

TEST_F(TransferWindow, ColoursOfTheDrawnRadio) {
    const QColor purple(128, 0, 128), maroon(128, 0, 0), green(0, 128, 0), gray(128, 128, 128), navy(0, 0, 128),
        aqua(0, 255, 255);
    EXPECT_EQ(form.palette().color(QPalette::Window), purple);
    EXPECT_EQ(form.Gauge1->kind(), platform::Gauge::Kind::Vertical);
    EXPECT_EQ(form.Gauge1->backColor(), maroon);
    EXPECT_EQ(form.Gauge1->foreColor(), green);
    EXPECT_TRUE(form.Gauge1->font().bold());
    EXPECT_EQ(form.StaticText1->palette().color(QPalette::Window), gray);
    EXPECT_EQ(form.StaticText1->palette().color(QPalette::WindowText), maroon);
    EXPECT_TRUE(form.StaticText1->font().bold());
    // pixelSize() is -1 for a font set in points, so this also requires a size given in pixels.
    EXPECT_EQ(form.StaticText1->font().pixelSize(), 16);
    // The mask drops the vertical bits, which the test leaves open.
    EXPECT_EQ(form.StaticText1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(form.StaticText1->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(form.Panel1->palette().color(QPalette::Window), maroon);
    EXPECT_EQ(form.Panel1->frameShadow(), QFrame::Sunken);
    // Push buttons take their text colour from ButtonText, radio buttons from WindowText, so each
    // kind is checked under its own role.
    for (QPushButton* button : {form.BitBtn1, form.BitBtn2, form.BitBtn3})
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), navy);
    for (QRadioButton* radio : {form.RadioButton1, form.RadioButton2})
        EXPECT_EQ(radio->palette().color(QPalette::WindowText), aqua);
    EXPECT_EQ(form.Shape1->brush().color(), Qt::black);
    EXPECT_EQ(form.Shape1->kind(), platform::Shape::Kind::RoundRect);
    EXPECT_EQ(form.Shape4->kind(), platform::Shape::Kind::Square);
    EXPECT_EQ(form.Shape3->brush().style(), Qt::DiagCrossPattern);
    // With a pattern brush this is the colour of the hatch lines, here the same purple as the
    // window's background.
    EXPECT_EQ(form.Shape3->brush().color(), purple);
}

} // namespace
} // namespace transfer
