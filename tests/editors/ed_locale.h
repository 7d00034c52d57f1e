// The editors' number tests in an English or a decimal-comma desktop: the
// regional settings and the C number locale switched together.
#pragma once

#include <string>

#include "comma_locale.h"
#include "platform/locale.h"

struct EdLocale {
    // False when no decimal-comma locale can be had.
    bool Begin(bool comma) {
        comma_ = comma;
        LocSettingsRec loc = LocCurrent();
        loc.decimalSep = comma ? "," : ".";
        loc.thousandSep = comma ? "." : ",";
        LocSetOverride(loc);
        return !comma || CommaLocaleBegin(dir_);
    }
    ~EdLocale() {
        if (comma_) CommaLocaleEnd(dir_);
        LocClearOverride();
    }
    // The grouped form of one thousand there, which no check takes for a number.
    std::string Grouped() const { return comma_ ? "1.000" : "1,000"; }

private:
    bool comma_ = false;
    std::string dir_;
};
