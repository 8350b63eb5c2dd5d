// The tuning window as the layout and the start-up leave it.
#include "support/UiRecorder.h"
#include "tuner/UnitMain.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

// Needs no scripted line, as nothing here connects; only the record of message boxes must start
// empty.
struct WindowTest : ::testing::Test {
    void SetUp() override { support::UiRecorder::instance().clear(); }
};

TEST_F(WindowTest, LayoutStates) {
    TForm1 form;
    form.show();
    EXPECT_EQ(form.size(), QSize(706, 362));
    struct Case {
        QWidget* widget;
        bool enabled;
    };
    // Before a connect, of the buttons listed only BitBtn9, which connects, and BitBtn13 are on.
    const Case cases[] = {{form.GroupBox1, false}, {form.GroupBox2, true}, {form.StringGrid1, true},
                          {form.Panel1, false},    {form.Panel2, true},    {form.Panel3, false},
                          {form.Panel4, false},    {form.Panel5, false},   {form.BitBtn9, true},
                          {form.BitBtn10, false},  {form.BitBtn1, false},  {form.BitBtn2, false},
                          {form.BitBtn12, false},  {form.BitBtn24, false}, {form.BitBtn13, true}};
    // Each control's own state; a container's state is its own too.
    for (const Case& c : cases) EXPECT_EQ(c.widget->isEnabledTo(c.widget->parentWidget()), c.enabled) << c.widget->objectName().toStdString();
    EXPECT_TRUE(form.RadioButton2->isChecked());
    EXPECT_TRUE(form.RadioButton3->isChecked());
    // The interval is set in advance while the timer stays off.
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.Timer1.Interval(), 800);
    // One fixed column and two of levels; one header row and six sub-bands.
    EXPECT_EQ(form.StringGrid1->ColCount(), 3);
    EXPECT_EQ(form.StringGrid1->RowCount(), 7);
    // The six items include the empty last one. The prompt is only edit text, so the index stays
    // -1 while it shows.
    EXPECT_EQ(form.ComboBox1->count(), 6);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox1->currentText(), "Выбор станции");
}

} // namespace
