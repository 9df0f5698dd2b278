/*
 * Builds a control from its class name, choosing from a fixed table that says which of two
 * factories, the paint manager's or the panel's, may create each class. A lookup filters the table
 * by the calling factory and by exact name, settles the second flag, and then calls the
 * constructor function stored in the matching row. Those functions are template instances that
 * give differently shaped constructors one common signature, dropping the arguments a class does
 * not take. The table is constant and the lookup keeps no state, so calls do not depend on one
 * another.
 */
#include "ControlFactory.h"

#include <cwchar>

#include "MArea.h"
#include "MButton.h"
#include "MCheckButton.h"
#include "MColorButtonEx.h"
#include "MColorFields.h"
#include "MColorPanels.h"
#include "MComboBox.h"
#include "MDPIControl.h"
#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MEdit.h"
#include "MKeyPanels.h"
#include "MListBox.h"
#include "MPicture.h"
#include "MProgress.h"
#include "MPushButton.h"
#include "MRadioButton.h"
#include "MRecordList.h"
#include "MRichEdit.h"
#include "MSlider.h"
#include "MSpinButton.h"
#include "MTabCtrl.h"
#include "MenuWnd.h"
#include "NumberEdit.h"

namespace DUI {

namespace {

using Constructor = MControl* (*)(MObject* pParent, UINT id, const CRect& rc, const wchar_t* text, int nFlag1,
                                  int nFlag2);

// Constructor shapes of the registered classes (the arguments after parent, id and rectangle).
template <class T>
MControl* WithTwoFlags(MObject* pParent, UINT id, const CRect& rc, const wchar_t*, int nFlag1, int nFlag2) {
    // The text is dropped here. The conversion to MControl* compiles only if T derives from
    // MControl, so a row naming an unrelated class fails at build time.
    return new T(pParent, id, rc, nFlag1, nFlag2);
}

// For classes whose constructor ends at the first flag. The second flag is discarded, so a
// kManagerSecondOne or kPanelSecondOne bit on such a row would have no effect.
template <class T>
MControl* WithOneFlag(MObject* pParent, UINT id, const CRect& rc, const wchar_t*, int nFlag1, int) {
    return new T(pParent, id, rc, nFlag1);
}

// The text pointer goes to the constructor exactly as the caller gave it, null included.
template <class T>
MControl* WithTextAndTwoFlags(MObject* pParent, UINT id, const CRect& rc, const wchar_t* text, int nFlag1,
                              int nFlag2) {
    return new T(pParent, id, rc, text, nFlag1, nFlag2);
}

// Text and first flag only; as in WithOneFlag, the second flag never reaches the control.
template <class T>
MControl* WithTextAndOneFlag(MObject* pParent, UINT id, const CRect& rc, const wchar_t* text, int nFlag1,
                             int) {
    return new T(pParent, id, rc, text, nFlag1);
}

// Each factory has its own acceptance bit and its own second-flag bit, so one row can treat the
// two differently. The enum is unscoped so that combined bits convert to Registration::flags
// without a cast.
enum : unsigned {
    kManager = 1u << 0,          // accepted by the paint manager's factory
    kPanel = 1u << 1,            // accepted by the panel's factory
    kManagerSecondOne = 1u << 2, // the manager's factory passes 1 in place of the second flag
    kPanelSecondOne = 1u << 3,   // the panel's factory passes 1 in place of the second flag
    // Acceptance only (value 3); the second-flag bits must be added separately, as CArea does to
    // reach 15.
    kBoth = kManager | kPanel,
};

// A row's construct must match the parameters of the class's constructor, since the shape decides
// which arguments survive.
struct Registration {
    // Borrowed, not copied: it points at a string literal and is the key compared at lookup.
    const wchar_t* name;
    unsigned flags;
    Constructor construct;
};

// One line per class that exists.
const Registration kRegistrations[] = {
    {L"CArea", kBoth | kManagerSecondOne | kPanelSecondOne, &WithTwoFlags<CArea>},
    {L"CRoundArea", kPanel | kPanelSecondOne, &WithTwoFlags<CRoundArea>},
    {L"MEdit", kBoth, &WithTextAndTwoFlags<MEdit>},
    {L"DPIControl", kPanel, &WithTwoFlags<DPIControl>},
    {L"CRecordList", kPanel, &WithOneFlag<CRecordList>},
    {L"NumberEdit", kPanel, &WithOneFlag<NumberEdit>},
    {L"NumberEdit2", kPanel, &WithOneFlag<NumberEdit2>},
    {L"ColorButtonEx", kPanel, &WithTextAndTwoFlags<ColorButtonEx>},
    {L"MComboBox", kBoth, &WithTwoFlags<MComboBox>},
    {L"CComboBoxList", kManager | kManagerSecondOne, &WithTwoFlags<CComboBoxList>},
    {L"MenuItem", kBoth | kManagerSecondOne, &WithTextAndTwoFlags<MenuItem>},
    {L"CDeviceList", kBoth | kManagerSecondOne | kPanelSecondOne, &WithTwoFlags<CDeviceList>},
    {L"ReporteCtrl", kPanel, &WithOneFlag<ReporteCtrl>},
    {L"MouseKeyCtrl", kPanel, &WithOneFlag<MouseKeyCtrl>},
    {L"MouseCtrl", kPanel, &WithOneFlag<MouseCtrl>},
    {L"BatteryCtrl", kManager | kManagerSecondOne, &WithTwoFlags<BatteryCtrl>},
    {L"CDeviceState", kManager | kManagerSecondOne, &WithTextAndTwoFlags<CDeviceState>},
    {L"MButton", kBoth, &WithTextAndTwoFlags<MButton>},
    {L"CImageButton", kBoth, &WithTextAndTwoFlags<CImageButton>},
    {L"LongPressButton", kPanel, &WithTextAndTwoFlags<LongPressButton>},
    {L"MButton2", kPanel, &WithTwoFlags<MButton2>},
    {L"MComboBox2", kPanel, &WithTwoFlags<MComboBox2>},
    {L"MButton3", kPanel, &WithTwoFlags<MButton3>},
    {L"CRadioButton", kBoth, &WithTextAndTwoFlags<CRadioButton>},
    {L"CSelectButton", kBoth, &WithTextAndTwoFlags<CSelectButton>},
    {L"CColorButton", kBoth, &WithTwoFlags<CColorButton>},
    {L"CCheckButton", kBoth, &WithTextAndTwoFlags<CCheckButton>},
    {L"MText", kBoth, &WithTextAndOneFlag<MText>},
    {L"CTextButton", kBoth, &WithTextAndTwoFlags<CTextButton>},
    {L"CIconButton", kBoth, &WithTextAndTwoFlags<CIconButton>},
    {L"CTimerButton", kBoth, &WithTextAndTwoFlags<CTimerButton>},
    {L"CHelpButton", kBoth, &WithTextAndTwoFlags<CHelpButton>},
    {L"UpgradeButton", kPanel, &WithTextAndTwoFlags<UpgradeButton>},
    {L"DownloadButton", kPanel, &WithTextAndTwoFlags<DownloadButton>},
    {L"MProgress", kBoth, &WithTwoFlags<MProgress>},
    {L"MProgress2", kManager | kManagerSecondOne, &WithTwoFlags<MProgress2>},
    {L"MLevelCtrl", kBoth, &WithTwoFlags<MLevelCtrl>},
    {L"MPicture", kBoth, &WithTwoFlags<MPicture>},
    {L"CPhotoFrame", kBoth, &WithTwoFlags<CPhotoFrame>},
    {L"CSliderPicture", kBoth, &WithTwoFlags<CSliderPicture>},
    {L"CGifPicture", kBoth, &WithTwoFlags<CGifPicture>},
    {L"CSwitchButton", kBoth, &WithTwoFlags<CSwitchButton>},
    {L"TextCheckButton", kManager | kManagerSecondOne, &WithTextAndTwoFlags<TextCheckButton>},
    {L"MRichEdit", kBoth, &WithTextAndTwoFlags<MRichEdit>},
    {L"MEditEx", kBoth, &WithTextAndTwoFlags<MEditEx>},
    {L"MSlider", kBoth, &WithTwoFlags<MSlider>},
    {L"LightSlider", kBoth, &WithTwoFlags<LightSlider>},
    {L"DPISlider", kBoth, &WithTwoFlags<DPISlider>},
    {L"CSpinButton", kBoth, &WithTwoFlags<CSpinButton>},
    {L"MSpinButton", kBoth, &WithTwoFlags<MSpinButton>},
    {L"MPalette", kBoth, &WithOneFlag<MPalette>},
    {L"CirclePalette", kBoth | kManagerSecondOne, &WithTwoFlags<CirclePalette>},
    {L"PaletteBar", kPanel, &WithOneFlag<PaletteBar>},
    {L"CColorPalette", kBoth, &WithOneFlag<CColorPalette>},
    {L"CColorSelect", kBoth, &WithOneFlag<CColorSelect>},
    {L"MTabCtrl", kBoth, &WithTwoFlags<MTabCtrl>},
    {L"MTabLayout", kBoth, &WithOneFlag<MTabLayout>},
    {L"MListBox", kBoth, &WithOneFlag<MListBox>},
    {L"DListBox", kBoth, &WithOneFlag<DListBox>},
    {L"MacroList", kPanel, &WithOneFlag<MacroList>},
};

} // namespace

// Returns a newly allocated control and keeps no pointer to it. Null means that the name is null,
// empty, unknown, or not accepted for this table; a failed allocation throws instead.
MControl* ConstructRegisteredControl(FactoryTable table, const wchar_t* name, MObject* pParent, UINT id,
                                     const CRect& rc, const wchar_t* text, int nFlag1, int nFlag2) {
    if (!name || !*name)
        return nullptr;
    // Any table value other than Manager is treated as the panel's.
    const unsigned accepted = table == FactoryTable::Manager ? kManager : kPanel;
    const unsigned secondOne = table == FactoryTable::Manager ? kManagerSecondOne : kPanelSecondOne;
    for (const Registration& entry : kRegistrations) {
        // The comparison is exact and case-sensitive. A class registered for the other factory is
        // skipped like an unknown name: CRoundArea has only kPanel, so a Manager request runs to
        // the end and yields null.
        if (!(entry.flags & accepted) || std::wcscmp(entry.name, name) != 0)
            continue;
        // The caller's second flag is overridden only for the factory whose bit is set. MenuItem
        // with nFlag2 = 5 gets 1 through the manager but 5 through the panel.
        const int second = (entry.flags & secondOne) ? 1 : nFlag2;
        // The first match wins, so a second row with the same name and factory would never be
        // reached.
        return entry.construct(pParent, id, rc, text, nFlag1, second);
    }
    return nullptr;
}

} // namespace DUI
