// Plan files: "Запись в файл" and "Чтение файла".
#include "UnitMain.h"

void TFormMain::N3Click() {}
void TFormMain::N4Click() {}
