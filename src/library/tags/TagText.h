#pragma once
// The check the ID3 text decoder makes on text it read in a single-byte encoding.
#include <QByteArrayView>

namespace tagtext {

// True when UTF-8 bytes look wrongly decoded: a C0 control byte other than LF and CR, the
// byte 7F or a C1 control character in UTF-8 form (C2 80..C2 9F), or the bytes CB 87 CB 9B
// (a UTF-16 byte-order mark read as Mac Roman). The library's record check by the same rule,
// without needing the library object.
bool checkText(QByteArrayView text);

}  // namespace tagtext
