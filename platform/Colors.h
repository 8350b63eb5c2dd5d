// The named colours that the windows use, under the names their layouts give them.
#pragma once

#include <QColor>

namespace platform {

inline const QColor clPurple{128, 0, 128};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clGray{128, 128, 128};
inline const QColor clNavy{0, 0, 128};
inline const QColor clAqua{0, 255, 255};
inline const QColor clWhite{255, 255, 255};

} // namespace platform
