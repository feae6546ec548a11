#pragma once
#include "foundation/BaseException.h"

namespace Ulvane {

// A lyrics line that does not have the form of its format, or a number in it that does not
// fit 32 bits. The parsers skip such a line.
class LyricsFormatException : public BaseException {
public:
    using BaseException::BaseException;
};

}  // namespace Ulvane
