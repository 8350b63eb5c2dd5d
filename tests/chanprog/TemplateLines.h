// The settings text as the plan template writes it, for tests that need a plan's settings.
#pragma once

#include <QString>
#include <QStringList>

namespace support {

inline const QString SectionLine = "[Общие установки]";

// The settings text as a template leaves it: no serial number line.
inline const QStringList TemplateLines = {
    "[Общие установки]",
    "Id_номер=0001",
    "Тон1=700",
    "Тон2=750",
    "Тон3=1000",
    "Тон4=1200",
    "Тон5=1400",
    "Тон6=1550",
    "Тон7=1700",
    "Тон8=1989",
    "Тон9=2100",
    "Тон10=2400",
    "P_1=5",
    "P_2=10",
    "P_3=25",
    "P_4=40",
    "Яркость диодов=1",
    "Громкость=8",
    "МинГромкость=0",
    "Пик_кнопок=+",
    "ФВ=00",
    "Код_DCS=+",
    "Ф_Скан=+",
    "Ф_V=+",
    "ВУ=-",
    "СК=1",
};

} // namespace support
