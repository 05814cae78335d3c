#pragma once
// Amounts of money as the skin amount box shows and reads them: in the locale's currency
// form ("$12.50" under United States settings; "$" and two decimals where the locale
// names no currency).
#include <QString>
#include <optional>

namespace quillmere {

QString MoneyText(double amount);

// The amount a money text holds, with or without its currency symbol and group separators;
// none when it holds no number (empty, only separators, two decimal points, a negative amount).
std::optional<double> ReadMoney(const QString& text);

}  // namespace quillmere
