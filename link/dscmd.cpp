/*
 * Lists, fetches, stores and deletes datasets on the instrument and converts between DsHeaderRec
 * and its comma-separated text. Each command opens with ComBeginCmd, goes on only while no error
 * is set, copies the error and closes with ComEndCmd. A download takes header, node list and
 * blocks strictly in wire order, the blocks through InstrDsBlocksRead; an upload builds the same
 * sequence in one buffer. InstrDsListParse works on an answer fetched earlier and reads nothing
 * from the line.
 */
#include "link/dscmd.h"

#include <cstdlib>

#include "frame/bytebuf.h"
#include "frame/msg.h"
#include "link/dataobj.h"
#include "link/dsblocks.h"
#include "link/framing.h"
#include "link/packets.h"

namespace {

constexpr int32_t kMsgBadInstrData = 13710;

// A text that may travel between quotes (an empty name is the active
// settings).
bool TextOk(const std::string& s) { return InstrFileTextOk(s); }

bool Unquote(const std::string& s, std::string& text) {
    // The size test keeps a lone quote from counting as both ends; two quotes with nothing between
    // give an empty text.
    if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
    text = s.substr(1, s.size() - 2);
    return true;
}

// One separator byte (not counted for progress); 0 after an error.
uint8_t ReadSep() {
    ByteBuf b = ComReadN(1, false);
    if (b.size() != 1) {
        ComSetError(kCmdBadData);
        return 0;
    }
    return b[0];
}

// The end of a download: CR, then nothing more may be waiting.
void End(uint8_t last) {
    if (ComGetError() != 0) return;
    // Called before the test below, so the drain runs even when last is already wrong.
    const bool more = ComDrain();
    if (last != kInstrCR || more) ComSetError(kCmdBadData);
}

void Append(ByteBuf& to, const std::string& s) { to.insert(to.end(), s.begin(), s.end()); }
void Append(ByteBuf& to, const ByteBuf& b) { to.insert(to.end(), b.begin(), b.end()); }

}  // namespace

// ---- header text ---------------------------------------------------------------------

std::string InstrDsFlagLetter(const DsHeaderRec& hdr) {
    // Restricted outranks Preset, and Preset outranks Locked: a header with Preset and Locked both
    // set goes out as P, which reads back with Locked false.
    if (hdr.Restricted) return hdr.Locked ? "Q" : "R";
    if (hdr.Preset) return "P";
    return hdr.Locked ? "Y" : "N";
}

void InstrDsFlagsFromLetter(const std::string& letter, DsHeaderRec& hdr) {
    // An empty or unknown letter clears all three flags, so nothing stays from an earlier header.
    const char c = letter.empty() ? ' ' : letter[0];
    hdr.Locked = c == 'Q' || c == 'q' || c == 'Y' || c == 'y';
    hdr.Restricted = c == 'Q' || c == 'q' || c == 'R' || c == 'r';
    hdr.Preset = c == 'P' || c == 'p';
}

std::string InstrDsHeaderText(const DsHeaderRec& hdr) {
    auto n = [](int v) { return std::to_string(v); };
    std::string t = "'" + hdr.Name + "'," + n(hdr.Version);
    for (int16_t v : {hdr.Year, hdr.Month, hdr.Day, hdr.Hour, hdr.Minute, hdr.Second}) t += "," + n(v);
    t += ",'" + InstrDsFlagLetter(hdr) + "'," + n(hdr.Type);
    // Both readers use the same limits, 8 for the subtype and 7 for the texts: a version 6 header
    // has 10 fields, version 7 has 13 and version 8 has 14.
    if (hdr.Version > 7) t += "," + n(hdr.Subtype);
    if (hdr.Version >= 7) t += ",'" + hdr.ModelCode + "','" + hdr.SerialNo + "','" + hdr.Firmware + "'";
    return t;
}

bool InstrDsNumber(const std::string& s, int16_t& v) {
    // Six characters hold the longest value, -32768, and keep strtol inside the range of long.
    // Leading zeros count too: 000012 passes, 0000012 does not. On a refusal v keeps its value.
    if (s.empty() || s.size() > 6) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    const long n = std::strtol(s.c_str(), nullptr, 10);
    if (n < INT16_MIN || n > INT16_MAX) return false;
    v = int16_t(n);
    return true;
}

bool InstrDsHeaderOk(const DsHeaderRec& hdr) {
    return TextOk(hdr.Name) && TextOk(hdr.ModelCode) && TextOk(hdr.SerialNo) && TextOk(hdr.Firmware);
}

// ---- catalogue -----------------------------------------------------------------------

CmdErrorCode InstrDsList(ByteBuf& answer) {
    answer.clear();
    if (!ComBeginCmd()) return gComError;
    answer = InstrQuery("LD", true, gComMediumTimeout);
    // Copied before ComEndCmd, so the result does not depend on what closing the command does to
    // the error.
    const CmdErrorCode err = ComGetError();
    if (err != 0) answer.clear();
    ComEndCmd();
    return err;
}

bool InstrDsListParse(const ByteBuf& answer, std::vector<DsHeaderRec>& headers) {
    std::string text(answer.begin(), answer.end());
    // This return leaves headers untouched and shows no message, whereas fail empties them and
    // shows one.
    if (!text.empty() && text[0] == '0') return false;
    // The closing CR belongs to no field.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    auto fail = [&headers] {
        headers.clear();
        MsgShow(kMsgBadInstrData);
        return false;
    };
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return fail();
    int16_t count16 = 0;
    if (!InstrDsNumber(text.substr(0, comma), count16) || count16 < 1) return fail();
    std::vector<std::string> fields;
    size_t at = comma + 1;
    // Empty fields are kept, so every field stays at its fixed position within its record.
    for (;;) {
        const size_t c = text.find(',', at);
        fields.push_back(text.substr(at, c == std::string::npos ? std::string::npos : c - at));
        if (c == std::string::npos) break;
        at = c + 1;
    }
    // Every dataset takes at least 10 fields: a count beyond what the text
    // holds is bad data, not a size to allocate.
    const size_t count = size_t(count16);
    // With 25 fields, for example, a count of 3 is refused because 25 / 10 is 2.
    if (count > size_t(kInstrDsListMax) || count > fields.size() / 10) return fail();
    // Filled apart from headers, which take over the records only after the last one has parsed.
    std::vector<DsHeaderRec> out(count);
    size_t i = 0;
    for (DsHeaderRec& h : out) {
        // The count test reckoned with 10 fields a record, but versions 7 and 8 use 13 and 14, so
        // the room left is tested again for each one.
        if (i + 10 > fields.size()) return fail();
        if (!Unquote(fields[i], h.Name)) return fail();
        int16_t* nums[7] = {&h.Version, &h.Year, &h.Month, &h.Day, &h.Hour, &h.Minute, &h.Second};
        for (int k = 0; k < 7; ++k)
            if (!InstrDsNumber(fields[i + 1 + size_t(k)], *nums[k])) return fail();
        if (fields[i + 8].size() < 2) return fail();
        // The letter is the character behind the opening quote.
        InstrDsFlagsFromLetter(fields[i + 8].substr(1, 1), h);
        if (!InstrDsNumber(fields[i + 9], h.Type)) return fail();
        h.Subtype = 0;
        // Index of the model code field, needed because i moves on to the next record first. 0
        // means the record has no texts; a real index is at least 10.
        size_t texts = 0;
        if (h.Version >= 8) {
            if (i + 14 > fields.size() || !InstrDsNumber(fields[i + 10], h.Subtype)) return fail();
            texts = i + 11;
            i += 14;
        } else if (h.Version == 7) {
            if (i + 13 > fields.size()) return fail();
            texts = i + 10;
            i += 13;
        } else {
            i += 10;
        }
        if (texts) {
            if (!Unquote(fields[texts], h.ModelCode) || !Unquote(fields[texts + 1], h.SerialNo) ||
                !Unquote(fields[texts + 2], h.Firmware))
                return fail();
        }
    }
    headers = std::move(out);
    return true;
}

// ---- download ------------------------------------------------------------------------

bool InstrDsHeaderRead(DsHeaderRec& hdr) {
    // Every field arrives with its trailing comma.
    auto field = [](std::string& f) {
        ByteBuf b = InstrReadTo(',');
        if (ComGetError() != 0) return false;
        f.assign(b.begin(), b.end());
        return true;
    };
    auto bad = [] {
        ComSetError(kCmdBadData);
        return false;
    };
    // 'text', -> text
    auto quoted = [&](std::string& out) {
        std::string f;
        if (!field(f)) return false;
        // The comma is still attached, so the shortest field has three characters and the closing
        // quote is the last but one. For 'AB', the size is 5 and substr(1, 2) gives AB.
        if (f.size() < 3 || f[0] != '\'' || f[f.size() - 2] != '\'') return bad();
        out = f.substr(1, f.size() - 3);
        return true;
    };
    auto number = [&](int16_t& out) {
        std::string f;
        if (!field(f)) return false;
        // f cannot be empty here: without an error InstrReadTo returns a line that ends in its
        // terminator, the comma dropped here.
        f.pop_back();
        if (!InstrDsNumber(f, out)) return bad();
        return true;
    };
    // Collected in a local record, so a header that breaks off leaves hdr as it was.
    DsHeaderRec h;
    if (!quoted(h.Name)) return false;
    for (int16_t* v : {&h.Version, &h.Year, &h.Month, &h.Day, &h.Hour, &h.Minute, &h.Second})
        if (!number(*v)) return false;
    std::string flag;
    if (!field(flag)) return false;
    if (flag.size() < 2) return bad();
    InstrDsFlagsFromLetter(flag.substr(1, 1), h);
    if (!number(h.Type)) return false;
    // The version read above tells how many fields still come. Reading one too many would eat into
    // the node list, one too few would leave header text in front of it.
    if (h.Version >= 8 && !number(h.Subtype)) return false;
    if (h.Version >= 7) {
        if (!quoted(h.ModelCode) || !quoted(h.SerialNo) || !quoted(h.Firmware)) return false;
    }
    hdr = h;
    return true;
}

void InstrDsBodyRead(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace, ByteBuf& misc) {
    nodes.clear();
    actTrace.clear();
    refTrace.clear();
    misc.clear();
    if (!InstrDsHeaderRead(hdr)) return;
    // The comma before the node list went with the last header field, so no separator is read
    // here.
    nodes = InstrObjRead(kInstrSettingsObjMax);
    if (ComGetError() != 0) return;
    InstrDsBlockSource src;
    src.sep = [](uint8_t& b) {
        b = ReadSep();
        return ComGetError() == 0;
    };
    src.block = [](ByteBuf& into, uint8_t& recVer) {
        const ByteBuf block = InstrPacketRead(false, false);
        // Taken from the block on its own, before the append, because into may already hold
        // earlier blocks.
        recVer = InstrDsRecVer(block);
        Append(into, block);
        return ComGetError() == 0;
    };
    InstrDsBlocksSeen seen;
    switch (InstrDsBlocksRead(hdr, nodes, kInstrDsDownload, src, actTrace, refTrace, misc, seen)) {
        case kInstrDsWalkOk:
            return End(seen.last);
        case kInstrDsWalkFailed:
            // Both reads report a failure only when an error is set, so there is none to add.
            return;
        case kInstrDsWalkMiscSep:
            // Behind a further block the dataset must go on or end: a time-out
            // there is bad data.
            gComError = kCmdBadData;
            return;
        case kInstrDsWalkTooLarge:
            return ComSetError(kCmdBadData);
    }
}

CmdErrorCode InstrDsGet(const std::string& name, DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace,
                        ByteBuf& refTrace, ByteBuf& misc) {
    if (!ComBeginCmd()) return gComError;
    if (!TextOk(name)) {
        ComSetError(kCmdBadData);
    } else {
        // Command and name are two lines, each with its own acknowledge. The dataset follows the
        // second one and must be read next, since another InstrCmd would flush the input before
        // sending.
        InstrCmd("QD", gComShortTimeout);
        if (gComError == 0) InstrCmd("'" + name + "'", gComMediumTimeout);
        if (gComError == 0) InstrDsBodyRead(hdr, nodes, actTrace, refTrace, misc);
    }
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    return err;
}

// ---- upload, header, delete, version -------------------------------------------------

CmdErrorCode InstrDsPut(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace,
                        const ByteBuf& refTrace, const ByteBuf& misc) {
    if (!ComBeginCmd()) return gComError;
    if (!InstrDsHeaderOk(hdr)) {
        ComSetError(kCmdBadData);
    } else {
        ByteBuf data;
        Append(data, InstrDsHeaderText(hdr));
        Append(data, std::string(",#0"));
        Append(data, nodes);
        // The ,#0 goes out even when actTrace is empty; the two blocks below drop out entirely
        // when they have no bytes.
        if (InstrDsHasTrace(hdr.Type, hdr.Subtype, kInstrDsStored)) {
            Append(data, std::string(",#0"));
            Append(data, actTrace);
        }
        if (hdr.Type == 1 && !refTrace.empty()) {
            Append(data, std::string(",#0"));
            Append(data, refTrace);
        }
        if (!misc.empty()) {
            Append(data, std::string(",#0"));
            Append(data, misc);
        }
        InstrCmd("PD", gComShortTimeout);
        // InstrSendData returns its error and puts the earlier one back, so the result must be
        // stored here; InstrCmd stores its own.
        if (gComError == 0) gComError = InstrSendData(data, gComMediumTimeout);
    }
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    return err;
}

CmdErrorCode InstrDsPutHeader(const DsHeaderRec& hdr) {
    if (!ComBeginCmd()) return gComError;
    if (!InstrDsHeaderOk(hdr)) {
        ComSetError(kCmdBadData);
    } else {
        // The same command as a full upload, but the line ends where InstrDsPut would go on with
        // the node list.
        InstrCmd("PD", gComShortTimeout);
        if (gComError == 0) InstrCmd(InstrDsHeaderText(hdr), gComMediumTimeout);
    }
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    return err;
}

CmdErrorCode InstrDsDelete(const std::string& name) {
    if (!ComBeginCmd()) return gComError;
    // Unlike in InstrDsGet, an empty name is refused: it means the active settings, not a stored
    // dataset.
    if (!TextOk(name) || name.empty()) {
        ComSetError(kCmdBadData);
    } else {
        InstrCmd("DD", gComShortTimeout);
        if (gComError == 0) InstrCmd("'" + name + "'", gComMediumTimeout);
    }
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    return err;
}

CmdErrorCode InstrDsVersionGet(int16_t& version) {
    if (!ComBeginCmd()) return gComError;
    const ByteBuf answer = InstrQuery("DV", true, gComMediumTimeout);
    // An answer that does not start with a digit is no error; version then keeps the caller's
    // value, as it does after a failed query.
    if (ComGetError() == 0 && !answer.empty() && answer[0] >= '0' && answer[0] <= '9') {
        const int32_t v = GnlBufGetDigits(answer);
        // Limited before the narrowing, so 40000 becomes 32767 and not a negative number.
        version = int16_t(v > INT16_MAX ? INT16_MAX : v);
    }
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    return err;
}
