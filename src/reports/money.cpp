/*
 * Formats amounts as currency text for the current locale and reads such text back. The reader
 * accepts either the locale's symbol or "$".
 */
#include "reports/money.h"

#include <QLocale>

namespace quillmere {

namespace {

// The locale's currency symbol, or "$" where it names none.
QString currencySymbol(const QLocale& locale)
{
    const QString symbol = locale.currencySymbol();
    return symbol.isEmpty() || symbol == QStringLiteral("\u00a4") ? QStringLiteral("$") : symbol;
}

}  // namespace

QString MoneyText(double amount)
{
    const QLocale locale;
    // Under the C locale, or one without a symbol, the amount is "$" and a plain two-decimal
    // number, e.g. 12.5 gives "$12.50".
    if (locale.currencySymbol().isEmpty() || locale.language() == QLocale::C)
        return QStringLiteral("$") + QString::number(amount, 'f', 2);
    return locale.toCurrencyString(amount, currencySymbol(locale), 2);
}

std::optional<double> ReadMoney(const QString& text)
{
    const QLocale locale;
    QString t = text;
    t.remove(currencySymbol(locale));
    t.remove(QLatin1Char('$'));
    t.remove(QChar(0x00a0));
    t.remove(QChar(0x202f));
    t = t.trimmed();
    // Group separators are stripped only when they differ from the decimal point, since otherwise
    // the decimals would be removed too.
    if (!locale.groupSeparator().isEmpty() && locale.groupSeparator() != locale.decimalPoint())
        t.remove(locale.groupSeparator());
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    double value = locale.toDouble(t, &ok);
    // Text the locale rejects is tried again in C form, so "12.50" still reads under a locale with
    // a decimal comma.
    if (!ok) value = QLocale::c().toDouble(t, &ok);
    if (!ok || value < 0) return std::nullopt;
    return value;
}

}  // namespace quillmere
