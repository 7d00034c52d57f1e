/*
 * Holds what the picture conversions share: the memory blocks they hand over, clean-up after
 * failure, and day serials. ImgRunConversion calls a converter, which gets a locked pixel area
 * from ImgPictureAlloc, fills it, unlocks it and stores its colours with ImgPaletteStore. A result
 * of 0 or below, or an exception, leads to ImgRelease.
 */
#include "picture.h"

#include <cstring>

uint32_t* ImgPictureAlloc(GenElems* picture, int32_t width, int32_t height) {
    const int64_t bytes = int64_t(sizeof(ImgPictureHdr)) + int64_t(width) * height * 4;
    // A bad size returns before the old block is touched. Past this point an existing block is
    // freed, so *picture must be 0 or a live handle.
    if (width < 1 || height < 1 || width > IMG_MAX_SIDE || height > IMG_MAX_SIDE) return nullptr;
    if (*picture) GenElemsFree(picture);
    if (GenElemsAlloc(picture, int32_t(bytes), 1, 0) != 0) {
        *picture = 0;
        return nullptr;
    }
    auto* base = static_cast<uint8_t*>(GenElemsLock(picture));
    if (!base) {
        GenElemsFree(picture);
        return nullptr;
    }
    ImgPictureHdr hdr{width, height};
    std::memcpy(base, &hdr, sizeof hdr);
    // The block stays locked; the caller writes the pixels and then calls GenElemsUnlock.
    return reinterpret_cast<uint32_t*>(base + sizeof hdr);
}

bool ImgPaletteStore(GenElems* palette, const std::vector<uint32_t>& entries) {
    if (*palette) GenElemsFree(palette);
    const int32_t count = int32_t(entries.size());
    // The block is a 4-byte count followed by 4 bytes per entry: two entries take 12 bytes. An
    // empty list stores just the count 0.
    if (GenElemsAlloc(palette, 4 + count * 4, 1, 0) != 0) {
        *palette = 0;
        return false;
    }
    if (GenVbStrToGlobal(*palette, 0, &count, 4) != 0 ||
        (count > 0 && GenVbStrToGlobal(*palette, 4, entries.data(), count * 4) != 0)) {
        GenElemsFree(palette);
        return false;
    }
    return true;
}

void ImgRelease(GenElems* picture, GenElems* palette) {
    if (*picture) GenElemsFree(picture);
    if (*palette) GenElemsFree(palette);
    *picture = 0;
    *palette = 0;
}

int32_t ImgRunConversion(ImgConvertFn convert, const uint8_t* bytes, int32_t length, GenElems* picture,
                         GenElems* palette, double* date) {
    if (!picture || !palette) return 0;
    int32_t r = 0;
    try {
        r = convert(bytes, length, picture, palette, date);
    } catch (...) {
        r = 0;
    }
    // This also frees blocks the caller passed in, even when the converter failed before reaching
    // them.
    if (r <= 0) ImgRelease(picture, palette);
    return r;
}

double ImgDaySerial(int year, int month, int day, int hour, int minute, int second) {
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes kDays. February counts 29 days here; the leap test
    // below turns down the 29th in other years.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return 0;
    // Days from the civil date (proleptic Gregorian), then from 1899-12-30.
    const int y = month <= 2 ? year - 1 : year;
    // Years are counted from March, which puts the leap day last. For 2000-03-01 era is 5 and doe
    // 0, so days is 730485 - 719468 = 11017 and the serial 36586; noon would add 0.5.
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = int64_t(era) * 146097 + doe - 719468;  // from 1970-01-01
    const int64_t fromBase = days + 25569;                       // 1899-12-30 is day -25569
    return double(fromBase) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}
