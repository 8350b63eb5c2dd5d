// The error type that platform stand-ins raise; its text is what the user sees.
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Number-text conversion failed.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// The text of any exception, for the error box.
QString errorText(const std::exception& e);

// The English text of an operating-system error number whatever the user's locale, as the platform's
// error texts are; strerror would translate it.
QString systemErrorText(int osError);

} // namespace platform
