#pragma once
// The administration password is kept only as a salted hash. New hashes are
// PBKDF2-HMAC-SHA256 with a random 16-byte salt from the system's cryptographic generator:
//   "pbkdf2-sha256$<iterations>$<salt, 32 hex digits>$<key, 64 hex digits>"
// Hashes of the older form (nine-digit salt and 64 hex digits of one SHA-256 of the
// password followed by the salt, 73 characters) still verify; callers replace them with a
// new hash after the next successful login (saltyHashNeedsUpgrade).
//
// The scramble (decode) is the keyless form in which old settings hold a few secrets; it
// is read only to take those values over. No new secret is stored scrambled.
#include <QByteArray>
#include <QString>

namespace encodedecode {

// The stored hash of a password; empty on failure (reported).
QString encodeSaltyHash(const QString& password);

// True when the typed password matches the stored hash (either form). An empty or
// unreadable stored hash never matches. Constant-time comparison.
bool decodeCompareSaltyHash(const QString& password, const QString& stored);

// True when a stored, non-empty hash is of the older form and should be rehashed.
bool saltyHashNeedsUpgrade(const QString& stored);

// Reads a scrambled value: byte pairs whose sum is the plain byte; a pair holding a
// carriage return (13) is skipped; an odd last byte pairs with 0. Empty for fewer than two
// bytes. The result is read as UTF-8. Failure: reported, empty.
QString decode(const QByteArray& scrambled);

// Builds the scrambled form of a text (its UTF-8 bytes). Only for building old values in
// tests and migrations; nothing new is ever stored this way. Failure: reported, empty.
QByteArray encode(const QString& plain);

}  // namespace encodedecode
