#pragma once
// The one error type of the report engine: a template that cannot be read, a setting
// or formula the engine cannot understand. Its text is the description a window shows
// after "Unexpected error: ".
#include <QString>
#include <stdexcept>

namespace quillmere {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};

}  // namespace quillmere
