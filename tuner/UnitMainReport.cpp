// The test report in a spreadsheet: the parameter block as two rows below the end-of-test mark.
#include "UnitMain.h"

#include "ParamBlock.h"

#include <QDir>

namespace {

const QString EndOfTest = QStringLiteral("Конец теста");

} // namespace

void TForm1::setupReport() {
    OpenDialog1.filter = "Файлы(*.xls)";
    OpenDialog1.pattern = "*.xls";
    // The original started at the root of drive C:; the user's home folder is the counterpart here.
    OpenDialog1.initialDir = QDir::homePath();
}

void TForm1::SpeedButton1Click() {
    const std::optional<QString> fileName = platform::dialogs().openFile(OpenDialog1);
    if (!fileName) return;
    ExcelApp = platform::CreateOleObject("Excel.Application");
    ExcelApp.WorkBooks().Open(*fileName);
    BitBtn24->setEnabled(true);
    Edit20->setText("Файл открыт");
}

void TForm1::BitBtn24Click() {
    // Parameters 1 to 17 in the first row, 18 to 34 in the second, three digits each.
    const QString series = tuner::NumberSeries(ParamBlock);
    const QString first = series.left(tuner::NumberSeriesLength / 2);
    const QString second = series.mid(tuner::NumberSeriesLength / 2);

    // Down the first column to the end of what the worksheet uses.
    const int lastRow = ExcelApp.UsedRowCount();
    int row = 1;
    while (ExcelApp.cells(row, 1).Value() != EndOfTest) {
        if (row >= lastRow) {
            platform::ShowMessage("В файле отчета не найдена строка \"" + EndOfTest + "\"");
            return;
        }
        ++row;
    }
    ExcelApp.cells(row + 1, 1).SetValue("K" + first);
    ExcelApp.cells(row + 2, 1).SetValue("K" + second);
    ExcelApp.Quit();
}
