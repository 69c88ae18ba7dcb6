#pragma once

// The error classes every layer raises. Each carries the platform's message text;
// only the application's default error handler shows them.

#include <QString>
#include <exception>

namespace sysutils {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), what_(message_.toUtf8()) {}

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return what_.constData(); }
    // The class name shown by the last-resort handler.
    virtual const char* className() const noexcept { return "Exception"; }

private:
    QString message_;
    QByteArray what_;
};

// The silent abort: ends the running handler, shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    using Exception::Exception;
    const char* className() const noexcept override { return "EAbort"; }
};

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EDatabaseError"; }
};

// An error the database engine reported; `code` is its result code where it gave one.
class EDBEngineError : public EDatabaseError {
public:
    explicit EDBEngineError(QString message, int code = 0)
        : EDatabaseError(std::move(message)), code_(code) {}
    int code() const noexcept { return code_; }
    const char* className() const noexcept override { return "EDBEngineError"; }

private:
    int code_;
};

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EOutOfResources"; }
};

class EPrinter : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EPrinter"; }
};

}  // namespace sysutils
