/*
 * Reads a locale's minus sign from ICU once, at construction, and keeps "-" when ICU reports a
 * failure or gives an empty symbol.
 */
#include "engine/device/NumberCulture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

namespace engine {

IcuNumberCulture::IcuNumberCulture(const std::string& locale) : minusSign("-") {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) return;
    std::string sign;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol).toUTF8String(sign);
    if (!sign.empty()) minusSign = sign;
}

}  // namespace engine
