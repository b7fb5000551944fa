// Qt strings in test failure messages as text, not as arrays of code units.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}
