/*
 * Writes a block by calling write again from the offset reached until all is written or a call
 * writes nothing.
 */
#include "platform/core/WriteAll.h"

#include <QIODevice>

bool WriteAll(QIODevice& device, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = device.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}
