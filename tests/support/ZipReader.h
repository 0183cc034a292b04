#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <zlib.h>

// Reads the members of a zip file (a workbook is one) in the test process:
// the central directory, then each member stored or deflated. Enough for the
// files our own writers make; not a general unzip.
namespace testzip {

namespace detail {
inline quint32 u16(const QByteArray& b, qsizetype at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8;
}
inline quint32 u32(const QByteArray& b, qsizetype at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}
inline QByteArray inflateRaw(const QByteArray& data, quint32 size) {
    QByteArray out(qsizetype(size), '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}
} // namespace detail

// Member name → content; empty when the file is not a zip we can read.
inline QMap<QString, QByteArray> readAll(const QString& path) {
    using namespace detail;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    const qsizetype end = b.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > b.size()) return {};
    const quint32 entries = u16(b, end + 10);
    qsizetype at = qsizetype(u32(b, end + 16));
    QMap<QString, QByteArray> members;
    for (quint32 i = 0; i < entries; ++i) {
        if (at + 46 > b.size() || u32(b, at) != 0x02014b50) return {};
        const quint32 method = u16(b, at + 10);
        const quint32 packed = u32(b, at + 20);
        const quint32 size = u32(b, at + 24);
        const quint32 nameLength = u16(b, at + 28);
        const quint32 extraLength = u16(b, at + 30);
        const quint32 commentLength = u16(b, at + 32);
        const qsizetype local = qsizetype(u32(b, at + 42));
        const QString name = QString::fromUtf8(b.mid(at + 46, nameLength));
        const qsizetype data = local + 30 + u16(b, local + 26) + u16(b, local + 28);
        const QByteArray raw = b.mid(data, packed);
        members.insert(name, method == 0 ? raw : inflateRaw(raw, size));
        at += 46 + nameLength + extraLength + commentLength;
    }
    return members;
}

} // namespace testzip
