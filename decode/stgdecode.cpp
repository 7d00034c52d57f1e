/*
 * Reads the numbered nodes of an instrument dataset into one settings record, following the layout
 * of the firmware version that wrote it. Decoder::Run calls the readers in a fixed order and stops
 * at the first that fails; each reader tests the version and returns true at once when its nodes
 * do not belong to it. Later readers depend on fields filled by earlier ones, such as units,
 * frequencies and measurement mode, and some replace an earlier value with one from a newer node.
 * StgDecode prepares the record, works out whether the model has television and returns 0 or 14.
 */
#include "decode/stgdecode.h"

#include "decode/chtable.h"
#include "decode/stgnode.h"
#include "decode/stgrec.h"
#include "decode/submode_texts.h"
#include "decode/tv_texts.h"
#include "link/identity.h"
#include "orvgen.h"
#include "decode/wvregstg.h"

// Shared state outside the record; StgDecode puts it back to 1 at the start of each decode so
// nothing carries over from the dataset before.
int16_t gStgRangeMemo = 1;

namespace {

constexpr int16_t kOk = 0;
constexpr int16_t kBadData = 14;
constexpr uint8_t kUnitDbm = 22, kUnitDb = 25;

// Fixed lengths of the calibration-kit, n-dB-down and vector-voltmeter nodes.
constexpr int32_t kLenNode94 = 104, kLenNode95 = 17, kLenNode96 = 17;

// Holds one decode in progress. It keeps references to the node bytes and the record, so both must
// outlive it. Reads by B, F64, I16 and I32 report failure and can end the decode; the result of
// Byte is stored without such a test.
struct Decoder {
    const ByteBuf& nodes;
    WvSettingsRec& r;
    double v;
    bool tv;  // the model reads the television nodes

    StgNodeRd N(int32_t id) const { return StgNode(nodes, id); }

    // The answer is true in all cases, so a text cannot make a decode fail; most callers ignore
    // it.
    bool Text(const StgNodeRd& n, int32_t at, int32_t len, char* field, size_t size) const {
        StgFixSet(field, size, n.Text(at, len));
        return true;
    }
    // Takes the field size from the array itself, so the limit handed to StgFixSet follows the
    // record's declaration.
    template <size_t S>
    bool Text(const StgNodeRd& n, int32_t at, int32_t len, char (&field)[S]) const {
        return Text(n, at, len, field, S);
    }

    bool Frequencies() {
        return N(10).F64(0, r.StartFreq) && N(11).F64(0, r.StopFreq) && N(12).B(0, r.N12Byte) &&
               N(12).F64(1, r.N12Real);
    }

    // Sweep time, trigger and the two bandwidths. The trigger belongs here only before version 9,
    // when it had node 14; Version9 reads it from node 72.
    bool Sweep() {
        StgNodeRd n = N(13);
        if (!(n.B(0, r.N13Byte[0]) && n.B(1, r.N13Byte[1]) && n.B(2, r.N13Byte[2]) && n.F64(3, r.SweepTime)))
            return false;
        if (v < 9 && !Trigger(N(14), false)) return false;
        StgNodeRd n15 = N(15), n16 = N(16);
        return n15.B(0, r.N15Byte) && n15.B(1, r.RbwCode) && n16.B(0, r.N16Byte) && n16.B(1, r.VbwCode);
    }

    // Nodes 14 and 72 start alike: mode at 0, level at 1, delay at 3. Only node 72 goes on with
    // the television line at 11 and a byte at 13, which withTv asks for.
    bool Trigger(const StgNodeRd& n, bool withTv) {
        if (!(n.B(0, r.TrigMode) && n.I16(1, r.TrigLevel) && n.F64(3, r.TrigDelay))) return false;
        return !withTv || (n.I16(11, r.TvTrigLine) && n.B(13, r.TvN72Byte));
    }

    // Nodes 17 to 20 are read only below version 4.3. Their reals are eight bytes long and follow
    // the leading bytes without padding, hence positions such as 1, 9 and 17.
    bool OldNodes() {
        if (v >= 4.3) return true;
        StgNodeRd n17 = N(17), n18 = N(18), n19 = N(19), n20 = N(20);
        return n17.B(0, r.N17Byte) && n17.F64(1, r.N17Real[0]) && n17.F64(9, r.N17Real[1]) &&
               n17.F64(17, r.N17Real[2]) && n18.B(0, r.N18Byte) && n18.F64(1, r.N18Real[0]) &&
               n18.F64(9, r.N18Real[1]) && n18.F64(17, r.N18Real[2]) && n19.B(0, r.N19Byte[0]) &&
               n19.B(1, r.N19Byte[1]) && n20.B(0, r.N20Byte[0]) && n20.B(1, r.N20Byte[1]) &&
               n20.F64(2, r.N20Real) && n20.I16(10, r.N20Int);
    }

    bool Reference() {
        StgNodeRd n = N(21);
        if (!(n.B(0, r.RefUnit) && n.B(1, r.ScaleCode))) return false;
        // Range 10 is the Smith chart of the tracking generator.
        if (r.ScaleCode == 10) {
            // The chart is a display choice in this record, not a range, so the code is split in
            // two. From version 11 the display is read again from node 87.
            r.ScaleCode = 1;
            r.TgDisplay = 3;
        }
        if (!(n.F64(2, r.RefLevel) && n.F64(10, r.RefOffset))) return false;
        r.Impedance = N(22).Byte(0);
        StgNodeRd n23 = N(23);
        r.TraceMode = n23.Byte(0);
        r.MemTraceOn = n23.Byte(1);
        r.Detector = N(24).Byte(0);
        // The byte is taken as signed, which is how the television modes become negative: 255 is
        // stored as -1 and 254 as -2.
        r.MeasMode = static_cast<int8_t>(N(25).Byte(0));
        // From version 11 these two calibration states come from node 87 in Version11.
        if (v < 11) {
            StgNodeRd n26 = N(26);
            r.TgScalarTransCal = n26.Byte(0);
            r.TgScalarReflCal = n26.Byte(1);
        }
        return true;
    }

    // Channel power and TDMA settings of the versions below 9. Later versions carry them in nodes
    // 74 and 76, with the user's standard name added.
    bool Standards() {
        if (v >= 9) return true;
        StgNodeRd n27 = N(27), n28 = N(28);
        return n27.F64(0, r.ChpBandwidth) && n27.B(8, r.ChpResultsOn) && n27.B(9, r.ChpStdSel) &&
               n28.F64(0, r.TdmaMeasTime) && n28.B(8, r.TdmaResultsOn) && n28.B(9, r.TdmaStdSel);
    }

    // Serves two nodes with the same first 26 bytes: node 29 below version 4.3 and node 45 from
    // 3.03. Where both apply, node 45 is read later and wins. Its model name follows at position
    // 26.
    bool Sensor(const StgNodeRd& n) {
        return n.F64(0, r.PsFreq) && n.B(8, r.PsUnit) && n.F64(9, r.PsRefLevel) && n.B(17, r.PsTimeCode) &&
               n.F64(18, r.PsRefOffset);
    }

    bool Cable() {
        StgNodeRd n = N(30);
        Text(n, 0, 16, r.DtfCableName);
        return n.B(16, r.DtfDispKind) && n.B(17, r.DtfCalState) && n.B(18, r.N30Byte) && n.F64(19, r.N30Real) &&
               n.F64(27, r.DtfCableLength);
    }

    bool LimitsAndTransducers() {
        // Below version 2 the reference level stays as Reference read it, without the conversion
        // at the end of this method.
        if (v < 2) return true;
        StgNodeRd n32 = N(32), n33 = N(33), n34 = N(34);
        r.N32Byte = n32.Byte(0);
        r.PassFailOn = n32.Byte(1);
        r.UpperLimitOn = n32.Byte(2);
        r.LowerLimitOn = n32.Byte(3);
        Text(n32, 4, 16, r.UpperLimitName);
        Text(n32, 20, 16, r.LowerLimitName);
        r.TransducerOn = n33.Byte(0);
        r.TransducerDbOn = n33.Byte(1);
        Text(n33, 2, 16, r.TransducerName);
        Text(n33, 18, 16, r.TransducerDbName);
        // The transducer offset has to be in the record before the level is converted below. With
        // -20 dBm sent, an offset of 10 and a transducer offset of 0, the level is -10 dBm before
        // it changes to the shown unit. Unit, impedance and offset were filled by Reference, so
        // that must have run.
        if (!(n33.F64(34, r.TransducerOffset) && n34.B(0, r.N34Byte) && n34.F64(1, r.N34Real))) return false;
        r.AttenCode = N(35).Byte(0);
        r.AttenKnown = 1;
        // The instrument sends the level in dBm without the offsets; the
        // record holds the level shown, in the unit shown.
        r.RefLevel = ConvertRefLevelUnitToUnit(r.RefLevel + r.RefOffset + r.TransducerOffset, kUnitDbm,
                                               r.Impedance, r.RefUnit, r.Impedance);
        return true;
    }

    bool Version3() {
        if (v < 3) return true;
        StgNodeRd n37 = N(37), n38 = N(38);
        if (!(N(36).F64(0, r.FreqOffset) && n37.F64(0, r.DtfZoomCenter) && n37.F64(8, r.DtfZoomFactor)))
            return false;
        r.N38Byte = n38.Byte(0);
        r.TgVectorTransCal = n38.Byte(1);
        r.TgVectorReflCal = n38.Byte(2);
        r.DistUnit = N(39).Byte(0);
        return true;
    }

    // Two lead bytes, six groups of 38 bytes and one trailing byte. A group is 4 bytes, three
    // reals, 2 flags and a last real: 4 + 24 + 2 + 8 = 38. The last group starts at 192 and ends
    // at 230, where the trailing byte sits.
    bool Markers(const StgNodeRd& n) {
        r.MrkLead[0] = n.Byte(0);
        r.MrkLead[1] = n.Byte(1);
        for (int g = 0; g < 6; ++g) {
            const int32_t at = 2 + 38 * g;
            WvSetMarkerGrp& m = r.Markers[g];
            for (int i = 0; i < 4; ++i) m.Bytes[i] = n.Byte(at + i);
            if (!(n.F64(at + 4, m.Reals[0]) && n.F64(at + 12, m.Reals[1]) && n.F64(at + 20, m.Reals[2])))
                return false;
            m.Flags[0] = n.Byte(at + 28);
            m.Flags[1] = n.Byte(at + 29);
            if (!n.F64(at + 30, m.Value)) return false;
        }
        r.MrkTrail = n.Byte(230);
        return true;
    }

    // Adds the occupied bandwidth, preamplifier, markers and sensor. The inner version tests drop
    // nodes that later firmware replaced: the bandwidth moves to node 75 and the external
    // reference to node 73 from version 9.
    bool Version303() {
        if (v < 3.03) return true;
        if (v < 9) {
            StgNodeRd n40 = N(40);
            if (!(n40.F64(0, r.ObwBandwidth) && n40.B(8, r.ObwResultsOn) && n40.B(9, r.ObwStdSel))) return false;
        }
        r.Preamp = N(41).Byte(0);
        if (v < 8) r.N42Byte = N(42).Byte(0);
        if (v < 9) r.ExtRefState = N(43).Byte(0);
        if (!Markers(N(44))) return false;
        StgNodeRd n45 = N(45);
        if (!Sensor(n45)) return false;
        StgFixSet(r.PsModel, n45.Text(26, 23));
        return true;
    }

    // Cable data by frequency, and the sensor's relative unit, standard and firmware text.
    bool Version5() {
        if (v < 5) return true;
        StgNodeRd n46 = N(46), n47 = N(47);
        if (!(n46.B(0, r.DtfAttenByFreq) && n46.F64(1, r.DtfAttenFreq) && n46.F64(9, r.DtfVelocity) &&
              n46.F64(17, r.DtfAttenPerM)))
            return false;
        r.PsRelUnit = n47.Byte(0);
        r.PsStd = n47.Byte(1);
        Text(n47, 2, 10, r.PsFirmware);
        return true;
    }

    bool Version6to9() {
        // Older firmware shows relative levels 20 dB lower than it sends them.
        if (v >= 2 && v < 6 && r.RefUnit == kUnitDb) r.RefLevel += 20;
        // Only versions 6 up to 9 keep the user's standard names in nodes of their own; from 9
        // they sit inside the nodes of each measurement.
        if (v >= 6 && v < 9) {
            Text(N(55), 0, 16, r.ChpUserStd);
            Text(N(56), 0, 16, r.ObwUserStd);
            Text(N(57), 0, 16, r.TdmaUserStd);
        }
        if (v >= 7 && v < 9) r.TgCableLossDisp = N(58).Byte(0);
        if (v >= 7) r.DynRange = N(59).Byte(0);
        // The channel lookup takes the centre frequency, so Frequencies must have run. This older
        // table is read for versions 7 up to 9, and StgDecodeChanTable takes over from there.
        if (v >= 7 && v < 9 && !StgDecodeChanTableOld(r, nodes, WvRegCenter(r))) return false;
        if (v < 7) return true;
        StgNodeRd n61 = N(61), n63 = N(63);
        r.CisprOn = n61.Byte(0);
        r.RbwAuto = n61.Byte(1);
        r.CisprRbwCode = n61.Byte(2);
        if (r.CisprRbwCode == 6) r.CisprRbwCode = 13;  // the instrument's 1 MHz CISPR code
        r.TraceStyle = n61.Byte(3);
        if (!(n61.F64(4, r.RecvMeasTime) && N(62).F64(0, r.TraceOffset))) return false;
        // The two threshold switches sit at 1 and 2, and their levels follow as reals at 3 and 11.
        r.UpperThrOn = n63.Byte(1);
        r.LowerThrOn = n63.Byte(2);
        return n63.F64(3, r.UpperThrLevel) && n63.F64(11, r.LowerThrLevel);
    }

    bool Version8() {
        if (v < 8) return true;
        StgNodeRd n64 = N(64);
        r.SearchRangeOn = n64.Byte(0);
        // The node carries three pairs: frequencies, distances and times.
        int32_t at = 1;
        // Each pair takes 16 bytes, so the pairs start at 1, 17 and 33. Distances are used in mode
        // 6 with display kind 0; otherwise equal start and stop frequencies, a zero span, select
        // times. Mode, display kind and frequencies were all read earlier.
        if (r.MeasMode == 6 && r.DtfDispKind == 0) at = 17;
        else if (r.StartFreq == r.StopFreq) at = 33;
        if (!(n64.F64(at, r.SearchStart) && n64.F64(at + 8, r.SearchStop))) return false;
        // Carrier-to-noise settings of versions 8 up to 12; node 91 replaces them in Version12.
        if (v < 12) {
            StgNodeRd n65 = N(65);
            r.CnKind = n65.Byte(0);
            r.CnUnit = n65.Byte(1);
            r.CnResultsOn = n65.Byte(2);
            r.CnRefUnit = n65.Byte(3);
            if (!n65.F64(4, r.CnRefLevel)) return false;
            r.CnRefOn = n65.Byte(12);
            if (!n65.F64(46, r.CnBandwidth)) return false;
        }
        StgNodeRd n67 = N(67);
        r.VswrLimitOn = n67.Byte(0);
        if (!n67.F64(1, r.VswrLimit)) return false;
        // Only a limit that is switched off is brought back to 2.0 when it lies outside 1 to 5. A
        // limit in use is kept as it was sent.
        if (r.VswrLimitOn == 0 && (r.VswrLimit < 1 || r.VswrLimit > 5)) r.VswrLimit = 2.0;
        r.N68Byte = N(68).Byte(0);
        return N(69).I16(0, r.N69Int);
    }

    // Below version 8 the name is worked out from selections already in the record, so those
    // readers must come first. Versions 8 up to 12 take it from the nodes, and from 12 Version12
    // reads node 92 instead.
    void StandardName() {
        if (v < 8) StgFixSet(r.StdName, StgStdNameFromSel(r));
        else if (v < 12) StgFixSet(r.StdName, StgStdNameFromNode(r, nodes));
    }

    bool IsoTransducers() {
        StgNodeRd n = N(71);
        for (int i = 0; i < 3; ++i) r.IsoTrdOn[i] = n.Byte(i);
        // Three variable-length transducer blocks follow one another; only
        // their names are kept. Positions are 16-bit, as the instrument
        // computes them.
        int16_t countX, countY;
        // A block is a 16-byte name, a count 63 bytes after its start and 8 bytes for each point,
        // 65 + 8 * count in all. With counts of 10 and 5 the second block starts at 68 + 80 = 148,
        // its count is at 211 and the third block starts at 148 + 65 + 40 = 253.
        Text(n, 3, 16, r.IsoTrdName[0]);
        if (!n.I16(66, countX)) return false;
        int16_t y = static_cast<int16_t>(68 + 8 * countX);
        Text(n, y, 16, r.IsoTrdName[1]);
        if (!n.I16(static_cast<int16_t>(y + 63), countY)) return false;
        int16_t z = static_cast<int16_t>(y + 65 + 8 * countY);
        Text(n, z, 16, r.IsoTrdName[2]);
        return true;
    }

    // Version 9 regrouped the measurements: each node now holds its settings together with the
    // user's standard name. Nodes 75 and 77 are read only below version 11, which has nodes 86 and
    // 87 for them.
    bool Version9() {
        if (v < 9) return true;
        if (!IsoTransducers()) return false;
        if (!Trigger(N(72), true)) return false;
        StgNodeRd n73 = N(73), n74 = N(74), n76 = N(76);
        r.ExtRefState = n73.Byte(0);
        r.BncMode = n73.Byte(1);
        if (!(n74.F64(0, r.ChpBandwidth) && n74.B(8, r.ChpResultsOn) && n74.B(9, r.ChpStdSel))) return false;
        Text(n74, 11, 16, r.ChpUserStd);
        r.ChpTrail = n74.Byte(27);
        if (v < 11 && !Obw(N(75), false)) return false;
        if (!(n76.F64(0, r.TdmaMeasTime) && n76.B(8, r.TdmaResultsOn) && n76.B(9, r.TdmaStdSel))) return false;
        Text(n76, 10, 16, r.TdmaUserStd);
        r.TdmaTrail = n76.Byte(26);
        if (v < 11) {
            StgNodeRd n77 = N(77);
            r.TgCableLossDisp = n77.Byte(0);
            r.TgCableLossResultsOn = n77.Byte(1);
        }
        r.IsoChanMeas = N(80).Byte(0);
        r.Bridge = N(81).Byte(0);
        if (tv) {
            if (!Television()) return false;
        } else {
            // A model without television has no preselector, so it is set as not connected and
            // bypassed instead of being read.
            r.PreselConnected = 0;
            r.PreselBypass = 1;
        }
        // From firmware 12 the cable-TV channels the lookup needs come in
        // nodes 113 and 112: the lookup waits for them (Version12).
        return v >= 12 || StgDecodeChanTable(r, nodes, WvRegCenter(r));
    }

    // Node 75 and node 86 share this layout; the percentage at 28 exists only in node 86, which
    // Version11 reads with withPercent set.
    bool Obw(const StgNodeRd& n, bool withPercent) {
        if (!(n.F64(0, r.ObwBandwidth) && n.B(8, r.ObwResultsOn) && n.B(9, r.ObwStdSel))) return false;
        Text(n, 11, 16, r.ObwUserStd);
        r.ObwTrail = n.Byte(27);
        return !withPercent || n.F64(28, r.ObwPercent);
    }

    // A dataset of the television model made before version 9 carries none
    // of the television nodes, and no upgrade step adds them: a node that is
    // not there leaves its settings at the record's defaults, as they were
    // before the model had them. A node that is there must be whole.
    bool IfPresent(const StgNodeRd& n, bool (Decoder::*read)(const StgNodeRd&)) {
        // An empty node counts as success before the reader runs, so not one of its fields is
        // touched. The reader is passed as a member pointer to keep that test in one place.
        return n.Len() == 0 || (this->*read)(n);
    }

    // Offsets follow the packed node, with 16-bit lines at 8, 10, 13 and 15 and a 32-bit start at
    // 26. Byte 30 is not kept, so the sideband is at 31.
    bool AnalogTv(const StgNodeRd& a) {
        r.TvStd = a.Byte(0);
        r.TvGrpDelay = a.Byte(1);
        r.SoundStd = a.Byte(2);
        r.TvAudioMode = a.Byte(3);
        r.TvTimeBase = a.Byte(4);
        r.TvDisplay = a.Byte(5);
        r.TvTestLine = a.Byte(6);
        r.TvQuietField = a.Byte(7);
        if (!(a.I16(8, r.TvQuietLine[0]) && a.I16(10, r.TvQuietLine[1]))) return false;
        r.TvBarField = a.Byte(12);
        if (!(a.I16(13, r.TvBarLine[0]) && a.I16(15, r.TvBarLine[1]) && a.F64(17, r.TvN126Real))) return false;
        r.TvN126Byte = a.Byte(25);
        if (!a.I32(26, r.TvScopeStart)) return false;
        r.TvSideband = a.Byte(31);
        return true;
    }

    bool DigitalTv(const StgNodeRd& d) {
        r.DtvStd = d.Byte(0);
        r.DtvDisplay = d.Byte(1);
        r.DtvQam = d.Byte(2);
        r.DtvSideband = d.Byte(3);
        return d.F64(4, r.DtvSymbolRate);
    }

    bool Shoulder(const StgNodeRd& sh) {
        r.ShResultsOn = sh.Byte(0);
        return sh.F64(1, r.ShChanBw);
    }

    bool Hum(const StgNodeRd& h) {
        if (!(h.I16(0, r.HumChan) && h.F64(2, r.HumVision))) return false;
        r.HumByte = h.Byte(10);
        r.HumSideband = h.Byte(11);
        if (!h.F64(12, r.HumReal)) return false;
        r.HumResultsOn = h.Byte(20);
        return true;
    }

    // Reads the television nodes in the order 126, 125, 122, 121, then CTB, CSO and hum. Nodes
    // 121, 117 and 115 are read with Byte alone and need no presence test to go on.
    bool Television() {
        if (!(IfPresent(N(126), &Decoder::AnalogTv) && IfPresent(N(125), &Decoder::DigitalTv) &&
              IfPresent(N(122), &Decoder::Shoulder)))
            return false;
        StgNodeRd vm = N(121);
        r.VmResultsOn = vm.Byte(0);
        r.VmUnit = vm.Byte(1);

        // From version 12 the CTB and CSO settings are in nodes 113 and 112 with another layout,
        // read by Ctb and Cso.
        if (v < 12 && !(IfPresent(N(120), &Decoder::CtbOld) && IfPresent(N(119), &Decoder::CsoOld))) return false;
        if (!IfPresent(N(118), &Decoder::Hum)) return false;

        StgNodeRd t = N(117), p = N(115);
        r.TvTrigField = t.Byte(0);
        r.TvTrigSource = t.Byte(1);
        r.PreselConnected = p.Byte(0);
        r.PreselBypass = p.Byte(1);
        return true;
    }

    // The reference channel's settings come first, up to 58, and the measured channel's follow.
    // Positions left out, such as 34 to 41, hold bytes that the record does not keep.
    bool CtbOld(const StgNodeRd& n) {
        return n.B(0, r.CtbMeasOn) && n.B(1, r.CtbResultsOn) && n.B(2, r.CtbManRefOn) && n.F64(3, r.CtbManRefLevel) &&
               n.B(11, r.CtbManRefUnit) && n.B(12, r.CtbByte183) && n.I16(13, r.CtbRefChan) &&
               n.F64(15, r.CtbRefVision) && n.B(23, r.CtbByte186) && n.B(24, r.CtbRefSideband) &&
               n.B(25, r.CtbByte188) && n.F64(26, r.CtbRefSpan) && n.F64(42, r.CtbRefChanBw) &&
               n.F64(50, r.CtbReal191) && n.I16(58, r.CtbMeasChan) && n.F64(60, r.CtbMeasVision) &&
               n.B(68, r.CtbByte194) && n.B(69, r.CtbMeasSideband) && n.B(70, r.CtbByte196) &&
               n.F64(71, r.CtbMeasSpan) && n.F64(87, r.CtbReal198);
    }

    bool CsoOld(const StgNodeRd& n) {
        bool ok = n.B(0, r.CsoMeasOn) && n.B(1, r.CsoResultsOn) && n.B(2, r.CsoManRefOn) &&
                  n.F64(3, r.CsoManRefLevel) && n.B(11, r.CsoManRefUnit) && n.B(12, r.CsoByte204) &&
                  n.I16(13, r.CsoRefChan) && n.F64(15, r.CsoRefVision) && n.B(23, r.CsoByte207) &&
                  n.B(24, r.CsoRefSideband) && n.B(25, r.CsoByte209) && n.F64(26, r.CsoRefSpan) &&
                  n.F64(42, r.CsoRefChanBw) && n.F64(50, r.CsoReal212) && n.I16(58, r.CsoMeasChan) &&
                  n.F64(60, r.CsoMeasVision) && n.B(68, r.CsoByte215) && n.B(69, r.CsoMeasSideband);
        if (!ok) return false;
        // The old node has a one-byte code for the carrier offset, turned into hertz here; Cso
        // reads the offset as a real. That extra byte is why the fields behind it lie one position
        // later than in CtbOld.
        r.CsoCarrierOffset = StgCsoOffsetHz(n.Byte(70));
        return n.B(71, r.CsoByte218) && n.F64(72, r.CsoMeasSpan) && n.F64(88, r.CsoReal220);
    }

    // The version 12 layout of the same settings as CtbOld, at new positions. It is called without
    // IfPresent, so a television dataset of version 12 or later must carry the node whole.
    bool Ctb(const StgNodeRd& n) {
        return n.B(0, r.CtbMeasOn) && n.B(1, r.CtbResultsOn) && n.B(2, r.CtbManRefOn) && n.F64(3, r.CtbManRefLevel) &&
               n.I16(28, r.CtbRefChan) && n.F64(30, r.CtbRefVision) && n.B(38, r.CtbByte186) &&
               n.B(39, r.CtbRefSideband) && n.B(53, r.CtbByte188) && n.F64(54, r.CtbRefSpan) &&
               n.F64(71, r.CtbRefChanBw) && n.F64(79, r.CtbReal191) && n.B(87, r.CtbByte183) &&
               n.I16(97, r.CtbMeasChan) && n.F64(99, r.CtbMeasVision) && n.B(107, r.CtbByte194) &&
               n.B(108, r.CtbMeasSideband) && n.B(122, r.CtbByte196) && n.F64(123, r.CtbMeasSpan) &&
               n.F64(140, r.CtbReal198);
    }

    bool Cso(const StgNodeRd& n) {
        return n.B(0, r.CsoMeasOn) && n.B(1, r.CsoResultsOn) && n.B(2, r.CsoManRefOn) && n.F64(3, r.CsoManRefLevel) &&
               n.I16(28, r.CsoRefChan) && n.F64(30, r.CsoRefVision) && n.B(38, r.CsoByte207) &&
               n.B(39, r.CsoRefSideband) && n.B(53, r.CsoByte209) && n.F64(54, r.CsoRefSpan) &&
               n.F64(71, r.CsoRefChanBw) && n.F64(79, r.CsoReal212) && n.B(87, r.CsoByte204) &&
               n.I16(97, r.CsoMeasChan) && n.F64(99, r.CsoMeasVision) && n.B(107, r.CsoByte215) &&
               n.B(108, r.CsoMeasSideband) && n.F64(109, r.CsoCarrierOffset) && n.B(138, r.CsoByte218) &&
               n.F64(139, r.CsoMeasSpan) && n.F64(156, r.CsoReal220);
    }

    // Read from node 85 in version 10 and again from node 93 in version 12. An absent second node
    // leaves the values of the first.
    bool Scrambling(const StgNodeRd& n) {
        if (n.Len() == 0) return true;  // optional node
        if (!(n.I16(0, r.G3PrimScr) && n.I16(2, r.G3SecScr))) return false;
        r.G3AntDiv = n.Byte(4);
        r.G3Display = n.Byte(5);
        return true;
    }

    bool Version10() {
        if (v < 10) return true;
        // A dataset upgraded from before version 10 embeds a cable model
        // only when it named one it found, and gets a preselector
        // attenuation only for analog TV: without the node the default
        // stands (no cable model, no attenuation), as it did when the
        // dataset was made.
        StgNodeRd cable = N(48);
        // Only the propagation velocity is taken from the embedded cable model, at position 62; an
        // absent node is accepted, a short one is not.
        if (cable.Len() != 0 && !cable.F64(62, r.DtfPropVelocity)) return false;
        r.TraceMath = N(84).Byte(0);
        if (!Scrambling(N(85))) return false;
        if (tv) {
            StgNodeRd atten = N(114);
            if (atten.Len() != 0 && !atten.F64(0, r.PreselAtten)) return false;
            // Node 115 was already read in Television; it is read again here because the impedance
            // depends on it.
            StgNodeRd p = N(115);
            r.PreselConnected = p.Byte(0);
            r.PreselBypass = p.Byte(1);
            // A connected preselector works at 75 ohm.
            if (r.PreselConnected != 0) r.Impedance = 2;
        } else {
            r.PreselAtten = 0;
            r.PreselConnected = 0;
            r.PreselBypass = 1;
        }
        return true;
    }

    // Replaces what earlier readers set for the calibration states and the display: node 87 has
    // the last word on TgDisplay, even after Reference changed it for range 10.
    bool Version11() {
        if (v < 11) return true;
        if (!Obw(N(86), true)) return false;
        StgNodeRd n87 = N(87), n88 = N(88), n89 = N(89), n90 = N(90);
        r.TgScalarTransCal = n87.Byte(0);
        r.TgScalarReflCal = n87.Byte(1);
        r.TgDisplay = n87.Byte(2);
        r.TgCableLossResultsOn = n87.Byte(3);
        if (!(n88.I16(0, r.TgApertureSteps) && n88.B(2, r.TgGdScale) && n88.F64(3, r.TgGdRef))) return false;
        // Switches of this kind are stored as -1 for on and 0 for off, so any nonzero byte becomes
        // -1.
        r.PhaseWrap = n89.Byte(0) != 0 ? -1 : 0;
        if (!(n89.F64(1, r.PhaseRange) && n89.F64(9, r.PhaseRefPos))) return false;
        r.PhaseResultsOn = n89.Byte(17) != 0 ? -1 : 0;
        r.SmithFmt = n90.Byte(0);
        return n90.F64(1, r.Z0);
    }

    bool Version12() {
        if (v < 12) return true;
        StgNodeRd n = N(91);
        if (!n.F64(1, r.CnBandwidth)) return false;
        r.CnResultsOn = n.Byte(9);
        r.CnRefUnit = n.Byte(59);
        if (!n.F64(60, r.CnRefLevel)) return false;
        // The node marks the reference as on with the value 2, while the record uses 1; every
        // other value counts as off.
        r.CnRefOn = n.Byte(68) == 2 ? 1 : 0;
        if (!(n.F64(77, r.CnRefBw) && n.F64(134, r.CnNoiseBw) && n.F64(142, r.CnRatioBw))) return false;
        // A ratio bandwidth of exactly 1 Hz marks the C/No display.
        r.CnUnit = r.CnRatioBw == 1.0 ? 255 : 0;
        Text(N(92), 0, 16, r.StdName);
        if (!Scrambling(N(93))) return false;
        // These two nodes must be read before the channel lookup in the return below, which needs
        // the cable-TV channels they carry.
        if (tv && !(Ctb(N(113)) && Cso(N(112)))) return false;
        return StgDecodeChanTable(r, nodes, WvRegCenter(r));
    }

    // The three nodes must have exactly the expected length, not just enough bytes. Their last
    // real ends right there: 96 + 8 = 104 for the calibration kit and 9 + 8 = 17 for the other
    // two.
    bool Version13(int16_t& result) {
        if (v < 13) return true;
        StgNodeRd n94 = N(94);
        Text(n94, 0, 16, r.CalKitName);
        if (!n94.F64(96, r.CalKitOffsetLen) || n94.Len() != kLenNode94) return false;
        StgNodeRd n95 = N(95);
        r.NdbDownOn = n95.Byte(0);
        if (!n95.F64(9, r.NdbDownValue) || n95.Len() != kLenNode95) return false;
        StgNodeRd n96 = N(96);
        r.VvmOffsetOn = n96.Byte(0);
        if (!(n96.F64(1, r.VvmMagOffset) && n96.F64(9, r.VvmPhaseOffset)) || n96.Len() != kLenNode96) return false;
        result = kOk;
        return true;
    }

    int16_t Run() {
        int16_t result = kOk;
        // The && chain fixes the order and skips the remaining readers after a failure. Steps that
        // cannot fail, the flags byte and StandardName, are joined with a comma and true so they
        // can stand in the chain at their proper place.
        bool ok = Frequencies() && Sweep() && OldNodes() && Reference() && Standards() &&
                  (v >= 4.3 || Sensor(N(29))) && Cable() && (r.Flags = N(31).Byte(0), true) &&
                  LimitsAndTransducers() && Version3() && Version303() && Version5() && Version6to9() &&
                  Version8() && (StandardName(), true) && Version9() && Version10() && Version11() &&
                  Version12() && Version13(result);
        // A failed chain gives 14, but the fields read up to then stay in the record, so a caller
        // must not use it after an error.
        return ok ? result : kBadData;
    }
};

}  // namespace

// StgUpgradeRec runs before any node is read, so whatever it leaves in a field stands where the
// dataset's version has no node for it. The television nodes are read only when the model's
// support level is 2.
int16_t StgDecode(const ByteBuf& nodes, WvSettingsRec& rec, double version, const std::string& modelCode) {
    gStgRangeMemo = 1;
    StgUpgradeRec(rec, 0);
    Decoder d{nodes, rec, version, InstrModelSupport(modelCode) == 2};
    return d.Run();
}
