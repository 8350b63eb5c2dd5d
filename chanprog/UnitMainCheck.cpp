// "Контроль": gathers the window's plan and runs the check.
#include "UnitMain.h"

#include "chanprog/PlanCheck.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"

void TFormMain::N19Click() {
    DataChecked = 0;
    const chanprog::CheckOutcome outcome = chanprog::CheckPlan(platform::SplitLines(Memo1->toPlainText()),
                                                               tableRows(), Band, Image, SettingsDigitCount);
    if (outcome.passed) DataChecked = 1;
    if (outcome.errorSound) platform::MessageBeep(16);
    platform::ShowMessage(outcome.message);
}
