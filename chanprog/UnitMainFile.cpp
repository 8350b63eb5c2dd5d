// Plan files: "Запись в файл" and "Чтение файла".
#include "UnitMain.h"

#include "chanprog/PlanFile.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"

#include <QCheckBox>
#include <QDir>

using namespace chanprog;

void TFormMain::setupPlanFile() {
    SaveDialog1.title = "Сохранение данных радиостанции на диск";
    SaveDialog1.fileName = "T70K_10.ini";
    SaveDialog1.filter = "Файлы(*.ini)";
    SaveDialog1.pattern = "*.ini";
    // The originals started at the root of drive C:; the user's home folder is the counterpart here.
    SaveDialog1.initialDir = QDir::homePath();
    SaveDialog1.defaultExt = "ini";
    SaveDialog1.overwritePrompt = true;
    SaveDialog1.createPrompt = true;

    OpenDialog1.filter = SaveDialog1.filter;
    OpenDialog1.pattern = SaveDialog1.pattern;
    OpenDialog1.initialDir = SaveDialog1.initialDir;
}

void TFormMain::N3Click() {
    const std::optional<QString> fileName = platform::SaveFileName(SaveDialog1);
    if (!fileName) return;
    WritePlanFile(*fileName, platform::SplitLines(Memo1->toPlainText()), Image.RadioType, Image.ModuleType,
                  tableRows());
}

void TFormMain::N4Click() {
    const std::optional<QString> fileName = platform::dialogs().openFile(OpenDialog1);
    if (!fileName) return;
    TestPlanFileOpen(*fileName);
    const PlanFileData plan = ReadPlanFile(*fileName);

    Memo1->setPlainText(plan.SettingsLines.join('\n'));
    Image.RadioType = plan.RadioType;
    Image.ModuleType = plan.ModuleType;
    // Types that no model answers to keep the band as it is.
    if (plan.RadioType <= 2) {
        selectBand(plan.RadioType);
        Edit2->setText(QString::number(Band.BandLowKHz));
    }
    checkModuleItem(plan.ModuleType);
    Panel1->show();
    Memo1->show();
    StringGrid1->show();
    DataChecked = 0;

    const int rowCount = int(plan.Rows.size()) + 1;
    setNewTableRowCount(rowCount);
    for (int c = 0; c < ColumnCount; ++c)
        StringGrid1->SetCells(c, 0, ColumnTitles[c].toString());
    StringGrid1->SetCells(2, 0, PlanTxTitle);
    AddCheckBoxes();
    AddCheckBoxes_1();
    AddCheckBoxes_2();
    PrevRowCount = std::uint8_t(rowCount);
    StringGrid1->show();
    for (int r = 1; r < rowCount; ++r) {
        const ChannelRow& row = plan.Rows[std::size_t(r - 1)];
        for (int c = 0; c < ColumnCount; ++c)
            if (c != ScanColumn && c != IdToneColumn && c != ActiveColumn)
                StringGrid1->SetCells(c, r, row.Cells[c]);
        for (auto [col, checked] :
             {std::pair{ScanColumn, row.Scan}, {IdToneColumn, row.IdTone}, {ActiveColumn, row.Active}})
            if (QCheckBox* box = checkBox(col, r)) box->setChecked(checked);
    }
    if (plan.MoreThanMaxChannels)
        platform::ShowMessage(QString("В файле больше %1 каналов, загружены первые %1").arg(MaxChannels));
}
