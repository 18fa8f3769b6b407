#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRegularExpression>

#include "core/encodedecode_hash.h"

using namespace encodedecode;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A stored hash of the older form: nine-digit salt, then hex SHA-256 of password + salt.
QString legacyHash(const QString& password, const char* salt, bool upper = false) {
    QString hex = QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8() + salt, QCryptographicHash::Sha256).toHex());
    if (upper) hex = hex.toUpper();
    return QString::fromLatin1(salt) + hex;
}

TEST(PasswordHash, NewHashesArePbkdf2WithFreshSalts) {
    const QString a = encodeSaltyHash(u("s3cret pässword"));
    const QString b = encodeSaltyHash(u("s3cret pässword"));
    static const QRegularExpression form(
        QStringLiteral("^pbkdf2-sha256\\$600000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_TRUE(decodeCompareSaltyHash(u("s3cret pässword"), a));
    EXPECT_TRUE(decodeCompareSaltyHash(u("s3cret pässword"), b));
    EXPECT_FALSE(decodeCompareSaltyHash(u("s3cret password"), a));
    EXPECT_FALSE(saltyHashNeedsUpgrade(a));
}

TEST(PasswordHash, OldStoredHashesStillVerify) {
    const QString lower = legacyHash(u("admin"), "123456789");
    const QString upper = legacyHash(u("admin"), "987654321", true);
    ASSERT_EQ(lower.size(), 73);
    EXPECT_TRUE(decodeCompareSaltyHash(u("admin"), lower));
    EXPECT_TRUE(decodeCompareSaltyHash(u("admin"), upper));
    EXPECT_FALSE(decodeCompareSaltyHash(u("Admin"), lower));
    EXPECT_FALSE(decodeCompareSaltyHash(u("admin"), lower.left(72)));
    EXPECT_TRUE(saltyHashNeedsUpgrade(lower));
    EXPECT_FALSE(saltyHashNeedsUpgrade(QString()));
}

TEST(PasswordHash, EmptyOrDamagedStoredValuesNeverMatch) {
    const QString good = encodeSaltyHash(u("pw"));
    const QString damaged[] = {
        QString(),
        u("123456789"),
        u("pbkdf2-sha256$600000$00$"),
        QString(good).replace(u("$600000$"), u("$2000000000$")),  // refused work factor
        QString(good).replace(u("$600000$"), u("$0$")),
        QString(good).replace(u("pbkdf2-sha256"), u("pbkdf2-sha1")),
        good.left(good.size() - 1),
        good + u("0"),
    };
    for (const QString& stored : damaged) {
        EXPECT_FALSE(decodeCompareSaltyHash(u("pw"), stored)) << stored.toStdString();
        EXPECT_FALSE(decodeCompareSaltyHash(QString(), stored)) << stored.toStdString();
    }
}

TEST(Scramble, DecodesOldValues) {
    // "A" (65) scrambled with r = 1: s = 31, pair (34, 31).
    EXPECT_EQ(decode(QByteArray("\x22\x1F")), u("A"));
    EXPECT_EQ(decode(QByteArray("x")), QString());
    EXPECT_EQ(decode(QByteArray()), QString());
    // Odd length: the last byte pairs with 0 and stays as it is.
    EXPECT_EQ(decode(QByteArray("\x22\x1F"
                                "B")),
              u("AB"));
    // A pair holding a carriage return vanishes.
    EXPECT_EQ(decode(QByteArray("\x22\x1F\x0D\x30\x30\x0D\x22\x20")), u("AB"));
}

TEST(Scramble, RoundTripOfPrintableText) {
    QString all;
    for (int c = 32; c < 127; ++c) all += QChar(c);
    for (int i = 0; i < 20; ++i) {
        const QByteArray s = encode(all);
        ASSERT_EQ(s.size(), 2 * all.size());
        for (char b : s) {
            const int v = static_cast<unsigned char>(b);
            EXPECT_TRUE(v >= 14 && v <= 130 && v != 13) << v;
        }
        EXPECT_EQ(decode(s), all);
    }
    EXPECT_EQ(decode(encode(u("Grüße"))), u("Grüße"));
    EXPECT_TRUE(encode(QString()).isEmpty());
}

}  // namespace
