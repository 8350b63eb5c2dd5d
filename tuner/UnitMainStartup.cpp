// Start-up, the options file with the station model and the port, the station choice.
#include "UnitMain.h"

#include "platform/WindowsDir.h"

#include <QLineEdit>

namespace {

// The options-file keys of a model's defaults, in the order they are read.
constexpr const char* EditKeys[] = {"CORF", "AF1", "MOD2", "D_ON", "D_OFF", "TUNE", "G_ON", "G_OFF", "DEV",
                                    "POW_5", "P1_5", "POW_10", "P1_10", "POW_25", "P1_25", "POW_40", "P1_40"};
// The grid's keys: column 1 switch-on levels, column 2 switch-off levels, rows 1 to 6 each.
constexpr const char* GridKeys[2][6] = {
    {"UNCH_ON140_146", "UNCH_ON146_148", "UNCH_ON148_154", "UNCH_ON154_162", "UNCH_ON162_170", "UNCH_ON170_174"},
    {"UNCH_OFF140_146", "UNCH_OFF146_148", "UNCH_OFF148_154", "UNCH_OFF154_162", "UNCH_OFF162_170",
     "UNCH_OFF170_174"}};

// The model that "Ok" stores for a station list index; nullptr leaves the model as it is.
const char* modelOfIndex(int index) {
    switch (index) {
    case 0: return "5T70";
    case 1:
    case 2: return "5T68";
    case 3: return "5T72";
    case 4: return "5T71";
    default: return nullptr;
    }
}

} // namespace

void TForm1::FormCreate() {
    StringGrid1->SetCells(0, 0, "    МГц");
    const char* bands[] = {"140-146", "146-148", "148-154", "154-162", "162-170", "170-174"};
    for (int r = 1; r <= 6; ++r) StringGrid1->SetCells(0, r, bands[r - 1]);
    StringGrid1->SetCells(1, 0, "УНЧ Вкл.");
    StringGrid1->SetCells(2, 0, "УНЧ Выкл.");

    FilePath = platform::WindowsFile("T606Options.ini");
    OptionsIni = std::make_unique<platform::IniFile>(FilePath);
    StationModel = OptionsIni->ReadString("All", "Poz", "0");
    PortNumber = std::uint8_t(OptionsIni->ReadInteger("All", "Port", 2));
    if (PortNumber == 2) {
        RadioButton1->setChecked(false);
        RadioButton2->setChecked(true);
    } else {
        RadioButton1->setChecked(true);
        RadioButton1Click();
        RadioButton2->setChecked(false);
    }

    LoadModelDefaults();
    ReadParamsFromForm();
    MemoClear();
    MemoAdd("Незабудьте Подключиться");
    SelectedParam = 0;
}

void TForm1::FormDestroy() { OptionsIni.reset(); }

void TForm1::LoadModelDefaults() {
    setWindowTitle("Ручная настройка радиостанции " + StationModel);
    QLineEdit* const edits[] = {Edit1,  Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  Edit17, Edit18, Edit19,
                                Edit9,  Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16};
    for (std::size_t i = 0; i < std::size(EditKeys); ++i)
        edits[i]->setText(OptionsIni->ReadString(StationModel, EditKeys[i], "0"));
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 6; ++r)
            StringGrid1->SetCells(c, r, OptionsIni->ReadString(StationModel, GridKeys[c - 1][r - 1], "0"));
}

void TForm1::BitBtn22Click() {
    const int index = ComboBox1->currentIndex();
    if (const char* model = modelOfIndex(index)) StationModel = model;
    if (!sendWithReplies({65, 0, 97, std::uint8_t(index)})) return;
    OptionsIni->WriteString("All", "Poz", StationModel);
    LoadModelDefaults();
}

void TForm1::RadioButton1Click() { PortNumber = 1; }

void TForm1::RadioButton2Click() { PortNumber = 2; }
