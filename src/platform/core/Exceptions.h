#pragma once
// The platform's error kinds. Every failure travels as one of these
// exceptions; the message is the text a user sees.
#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// Text that is not a number, an assignment between unrelated classes.
class EConvertError : public Exception
{
    using Exception::Exception;
};

// A component stream or report file that cannot be read.
class EReadError : public Exception
{
    using Exception::Exception;
};

// A file that cannot be created, opened or written.
class EFileError : public Exception
{
    using Exception::Exception;
};

// A printer that cannot be selected, opened or written to.
class EPrinterError : public Exception
{
    using Exception::Exception;
};

// A database that cannot be opened or queried; a field that does not exist.
class EDatabaseError : public Exception
{
    using Exception::Exception;
};

// An index outside a list, collection or row.
class EListError : public Exception
{
    using Exception::Exception;
};

// A component name that its owner already holds.
class EComponentNameError : public Exception
{
    using Exception::Exception;
};
