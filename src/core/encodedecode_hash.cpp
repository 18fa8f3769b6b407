/*
 * Makes and checks salted password hashes, and converts text to and from a keyless scramble. A
 * check first picks the form by the stored text's layout, then derives the key or digest again
 * from the typed password with the stored salt and compares the raw bytes. The scramble splits a
 * byte into two that add up to it modulo 256, and decode adds the pairs up again.
 */
#include "core/encodedecode_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>
#include <array>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_state.h"

namespace encodedecode {

namespace {

constexpr char kPrefix[] = "pbkdf2-sha256";
// Used for new hashes only. Verification takes the count from the stored text, so changing this
// leaves existing hashes valid.
constexpr int kIterations = 600000;  // OWASP's figure for PBKDF2-HMAC-SHA256
// Must stay a multiple of 4, since the salt is drawn as 32-bit words.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Stored texts asking for more work than this are refused, so that a damaged or planted
// setting cannot stall a login or the web command server.
constexpr int kMaxIterations = 10000000;

// CRYPTO_memcmp takes the same time wherever the bytes differ. Only a difference in length returns
// early.
bool equalConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kKeyBytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1) {
        throw RuntimeException(QStringLiteral("PBKDF2 failed"));
    }
    return key;
}

// True for an empty text, so callers check the length themselves. A character outside Latin-1
// becomes 0 and fails.
bool isHex(const QString& text) {
    for (QChar c : text) {
        const char l = c.toLatin1();
        if (!((l >= '0' && l <= '9') || (l >= 'a' && l <= 'f') || (l >= 'A' && l <= 'F')))
            return false;
    }
    return true;
}

// The older form: nine-digit salt, then the hex SHA-256 of password + salt digits.
bool isLegacyForm(const QString& stored) {
    // 73 is 9 salt digits plus 64 hex digits for the 32 bytes of a SHA-256.
    if (stored.size() != 73 || !isHex(stored.mid(9))) return false;
    for (int i = 0; i < 9; ++i) {
        if (!stored[i].isDigit()) return false;
    }
    return true;
}

bool verifyLegacy(const QString& password, const QString& stored) {
    // The salt is hashed as text after the password, so its leading zeros count: "abc" with salt
    // 012345678 hashes "abc012345678".
    const QByteArray salt = stored.left(9).toLatin1();
    const QByteArray digest =
        QCryptographicHash::hash(password.toUtf8() + salt, QCryptographicHash::Sha256);
    const QByteArray expected = QByteArray::fromHex(stored.mid(9).toLatin1());
    return equalConstantTime(digest, expected);
}

bool verifyPbkdf2(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kPrefix)) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // An empty or overflowing number clears ok, and the bounds are checked before any key is
    // derived.
    if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
    // Checked first because fromHex skips invalid characters instead of failing, which would
    // quietly change the salt or key.
    if (!isHex(parts[2]) || !isHex(parts[3]) || parts[2].isEmpty() ||
        parts[3].size() != 2 * kKeyBytes)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    return equalConstantTime(pbkdf2(password.toUtf8(), salt, iterations), expected);
}

}  // namespace

QString encodeSaltyHash(const QString& password) {
    return catchAll("encodedecode.encodeSaltyHash", [&] {
        std::array<quint32, kSaltBytes / 4> words{};
        QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
        const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
        const QByteArray key = pbkdf2(password.toUtf8(), salt, kIterations);
        // The result has 118 characters: 13 for the prefix, 6 for the count, 32 for the salt, 64
        // for the key and three "$".
        return QLatin1String(kPrefix) + QLatin1Char('$') + QString::number(kIterations) +
               QLatin1Char('$') + QString::fromLatin1(salt.toHex()) + QLatin1Char('$') +
               QString::fromLatin1(key.toHex());
    });
}

bool decodeCompareSaltyHash(const QString& password, const QString& stored) {
    return catchAll("encodedecode.decodeCompareSaltyHash", [&] {
        // No text can fit both forms, as the prefix does not begin with a digit.
        if (stored.startsWith(QLatin1String(kPrefix) + QLatin1Char('$')))
            return verifyPbkdf2(password, stored);
        if (isLegacyForm(stored)) return verifyLegacy(password, stored);
        return false;
    });
}

bool saltyHashNeedsUpgrade(const QString& stored) { return isLegacyForm(stored); }

QString decode(const QByteArray& scrambled) {
    return catchAll("encodedecode.decode", [&] {
        if (scrambled.size() < 2) return QString();
        QByteArray plain;
        plain.reserve(scrambled.size() / 2 + 1);
        for (qsizetype i = 0; i < scrambled.size(); i += 2) {
            const int a = static_cast<unsigned char>(scrambled[i]);
            const int b =
                i + 1 < scrambled.size() ? static_cast<unsigned char>(scrambled[i + 1]) : 0;
            if (a == 13 || b == 13) continue;
            // The scramble never makes a pair above 255; such a pair keeps its low byte.
            plain.append(static_cast<char>((a + b) & 0xFF));
        }
        // Converted only once the bytes are complete, because one UTF-8 character may span several
        // pairs.
        return QString::fromUtf8(plain);
    });
}

QByteArray encode(const QString& plain) {
    return catchAll("encodedecode.encode", [&] {
        const QByteArray bytes = plain.toUtf8();
        QByteArray out;
        out.reserve(bytes.size() * 2);
        for (char c : bytes) {
            const int v = static_cast<unsigned char>(c);
            const int r = int(radman().InRange(1, 2));
            // With v = 65 and r = 1, 31.5 is cut to 31 and the pair is 34, 31. A small v can make
            // s negative: v = 0 and r = 1 give 1 and -1, stored as 255, and the mask in decode
            // turns the sum 256 back into 0.
            const int s = int(v / 2.0 - r);  // toward zero
            out.append(static_cast<char>(v - s));
            out.append(static_cast<char>(s));
        }
        return out;
    });
}

}  // namespace encodedecode
