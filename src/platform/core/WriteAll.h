#pragma once
// Writing a whole block to a device that may take only part of it.
#include <QByteArray>

class QIODevice;

// Writes all of bytes to device. After a short write it writes the rest
// again, so that a failure (a full disk, a file-size limit) is reported
// by the device's errorString() rather than as an unexplained short count.
// False when not everything was written.
bool WriteAll(QIODevice& device, const QByteArray& bytes);
