#pragma once
// The program's run-time exceptions. Every error a catch-all catches is one of these or a
// std::exception; the error reporter names it by its class and message.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

class RuntimeException : public std::runtime_error {
  public:
    explicit RuntimeException(const QString& message = {}, std::int64_t errorNumber = 0);
    ~RuntimeException() override;

    const QString& message() const { return message_; }
    std::int64_t errorNumber() const { return errorNumber_; }
    // The call stack at the point of throwing, innermost first (may be empty).
    const QStringList& stack() const { return stack_; }

  private:
    QString message_;
    std::int64_t errorNumber_;
    QStringList stack_;
};

// A value that should exist is missing (a nil object).
class NilObjectException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// An index or key outside the table it addresses.
class OutOfBoundsException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// A file, folder or stream operation failed.
class IOException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// Text could not be read as the expected form.
class InvalidArgumentException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// Raised inside a platform service wrapper (the error reporter names these alike).
class PlatformServiceException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// Ends the application; catch-alls pass it on unreported.
class EndException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// Ends the current thread; catch-alls pass it on unreported.
class ThreadEndException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};
