// The block layout of the standards editor as a pure function: from the
// controls' geometry (twips, frame-relative inside frames) and the states of
// the check boxes and lists to geometry, visibility, enabled states,
// captions and help ids, the client size and the frequency input modes. The
// form copies its controls into a StdLayout, runs StdLayoutBlocks and
// applies the result.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct StdCtl {
    char kind = 'L';       // F frame, L label, T text box, C drop-down list, K check box, B button
    std::string parent;    // "" the form
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool visible = true, enabled = true;
    std::string caption;
    int32_t helpId = 0;
};

struct StdLayout {
    std::map<std::string, StdCtl> ctl;
    int16_t typeIndex = -1;        // selected entry of CbMeasType
    std::string typeText;          // its text
    std::map<std::string, bool> ticked;  // check boxes by name
    int16_t refIndex = -1;         // CbRefMeas1
    std::string unitText;          // selected text of CbCHPUnit1
    std::vector<std::string> freqItems;  // CbFrqInputMode1
    int16_t freqIndex = -1;
    int32_t innerWidth = 0, innerHeight = 0;
};

// The controls as designed (the form is built from this).
StdLayout StdDesignedLayout();
// The control names in creation order (parents before children).
std::vector<std::string> StdControlOrder();

void StdLayoutBlocks(StdLayout& s);
