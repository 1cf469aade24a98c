/*
 * Builds and runs the panel that shows the secondary settings of one effect module. A slot (0..2)
 * is turned into a module number through the "pageNum" parameter. The module number picks an
 * ordered list of row specs: an optional Follow drop-down, the module's own rows, then Input and
 * Output gain. createControls turns each spec into a name label, a range slider or combo box bound
 * by an attachment, and a value label, all placed by RowLayout. showForModule stacks the panel's
 * children, registers a listener on the module's Follow parameter and hides the editor's main
 * controls, and closePopup undoes these steps. Follow changes from any thread reach the message
 * thread through followUpdate, and sliderRefresh pulls parameter values into the range sliders
 * once the rows exist.
 */
#include "editor/widgets/FxModulePopup.h"
#include "editor/EditorFonts.h"
#include "editor/EditorResources.h"
#include "editor/PluginEditor.h"
#include "core/Parameters.h"

#include <cmath>

namespace
{
// Module numbers start at 3, so a module's index into fxModuleLabels and fxModulePrefixes is its
// number minus 3; number 3 is index 0.
constexpr int firstModuleNumber = 3;
constexpr int lastModuleNumber = firstModuleNumber + numFxModules - 1;

// Every table lookup below goes through this check, so -1 from moduleNumberFor, or a number past
// the last module, yields a fallback instead of an out-of-range index.
bool isModuleNumber (int m) noexcept { return m >= firstModuleNumber && m <= lastModuleNumber; }

// The modules whose follow mode the panel leaves out.
bool showsFollowRow (FxModuleKind kind) noexcept
{
    // Every kind except these three gets a Follow drop-down as its first row.
    return kind != FxModuleKind::exciter && kind != FxModuleKind::bitcrusher && kind != FxModuleKind::lofi;
}

// A slider row pairs a setting with its Range twin by suffix, so sliderRow ("gateAttack",
// "Attack") binds "gateAttack" and "gateAttackRange".
ModuleControlSpec sliderRow (const juce::String& id, const juce::String& label)
{
    return { id, id + "Range", label, ModuleControlKind::slider, {} };
}

// Drop-down rows carry no Range ID; createControls turns the choices, in order, into combo items
// 1..n.
ModuleControlSpec dropdownRow (const juce::String& id, const juce::String& label, const juce::StringArray& choices)
{
    return { id, {}, label, ModuleControlKind::dropdown, choices };
}

// The module's own rows between the follow row and the two gain rows.
std::vector<ModuleControlSpec> moduleRows (FxModuleKind kind)
{
    // One list shared by the lopass and hipass Slope rows.
    const juce::StringArray slopes { "12 dB/oct", "18 dB/oct", "24 dB/oct", "30 dB/oct", "36 dB/oct" };

    switch (kind)
    {
        case FxModuleKind::gate:        return { sliderRow ("gateAttack", "Attack"), sliderRow ("gateRelease", "Release") };
        case FxModuleKind::sidechain:   return { dropdownRow ("sidechainShape", "Shape", { "Classic", "Punch", "Quick", "Short", "Shorter" }) };
        case FxModuleKind::fade:        return { dropdownRow ("fadeCurve", "Curve", { "Linear", "Quadratic", "S-Curve" }) };
        case FxModuleKind::lopass:      return { sliderRow ("lopassQ", "Q"), dropdownRow ("lopassSlope", "Slope", slopes) };
        case FxModuleKind::hipass:      return { sliderRow ("hipassQ", "Q"), dropdownRow ("hipassSlope", "Slope", slopes) };
        case FxModuleKind::saturation:  return { sliderRow ("saturationWarmth", "Warmth") };
        case FxModuleKind::distortion:  return { sliderRow ("distortionTone", "Tone") };
        case FxModuleKind::vibrato:     return { sliderRow ("vibratoDepth", "Depth") };
        case FxModuleKind::tremolo:     return { sliderRow ("tremoloDepth", "Depth") };
        case FxModuleKind::tapesim:     return { sliderRow ("tapesimFlutter", "Flutter") };
        case FxModuleKind::chorus:      return { sliderRow ("chorusRate", "Rate") };
        case FxModuleKind::flanger:     return { sliderRow ("flangerRate", "Rate"), sliderRow ("flangerFeedback", "Feedback") };
        case FxModuleKind::phaser:      return { sliderRow ("phaserRate", "Rate") };
        case FxModuleKind::deesser:     return { sliderRow ("deesserThreshold", "Threshold") };
        case FxModuleKind::delay:       return { sliderRow ("delayFeedback", "Feedback"),
                                                 dropdownRow ("delayPingPong", "Ping Pong", { "Off", "On" }),
                                                 dropdownRow ("delayPingPongDirection", "PP Direction", { "Left", "Right" }) };
        case FxModuleKind::reverb:      return { sliderRow ("reverbPreDelay", "Pre-Delay"), sliderRow ("reverbDiffuse", "Diffuse") };
        case FxModuleKind::compressor:  return { sliderRow ("compressorRatio", "Ratio"), sliderRow ("compressorAttack", "Attack"),
                                                 sliderRow ("compressorRelease", "Release") };
        case FxModuleKind::limiter:     return { sliderRow ("limiterRelease", "Release") };
        // These kinds add no rows of their own, so their panel holds only the gain rows, plus
        // Follow where showsFollowRow allows it.
        case FxModuleKind::telephone:
        case FxModuleKind::exciter:
        case FxModuleKind::bitcrusher:
        case FxModuleKind::lofi:
        case FxModuleKind::vinyl:
        case FxModuleKind::spread:      return {};
    }

    // Reached only when kind holds a value that no case names.
    return {};
}

// Matched on the Range ID of a row, so only the lopass and hipass Q sliders get the skewed track.
bool isQRangeParameter (const juce::String& rangeID)
{
    return rangeID == "lopassQRange" || rangeID == "hipassQRange";
}
} // namespace

//==============================================================================
FxModulePopup::RowLayout FxModulePopup::RowLayout::forSize (int width, int height) noexcept
{
    RowLayout layout {};
    const auto c = DesignCanvas::forSize (width, height);
    layout.scale = c.scale;
    // Lengths are design-canvas units scaled by DesignCanvas, with the first row offset 190 units
    // down the card.
    layout.firstRowY = c.offsetY + c.truncatedLength (190.0f);
    layout.rowStep = c.truncatedLength (35.0f);
    layout.rowHeight = c.truncatedLength (30.0f);
    layout.labelWidth = c.truncatedLength (120.0f);
    layout.controlWidth = c.truncatedLength (180.0f);
    // The block of rows is centred on the card.
    layout.firstX = c.offsetX + (c.width - (2 * layout.labelWidth + 20) - layout.controlWidth) / 2;
    layout.closeButton = c.placeTruncated (EditorLayout::fxPopupCloseButton);
    layout.title = c.placeTruncated (EditorLayout::fxPopupTitle);
    return layout;
}

juce::Rectangle<int> FxModulePopup::RowLayout::nameLabel (int row) const noexcept
{
    // Rows sit rowStep apart. At scale 1, row 2 starts at offsetY + 190 + 70.
    return { firstX, firstRowY + row * rowStep, labelWidth, rowHeight };
}

juce::Rectangle<int> FxModulePopup::RowLayout::control (int row) const noexcept
{
    // The control sits 10 to the right of the name label.
    return { firstX + labelWidth + 10, firstRowY + row * rowStep, controlWidth, rowHeight };
}

juce::Rectangle<int> FxModulePopup::RowLayout::valueLabel (int row) const noexcept
{
    // The value label follows the control after another 10 and is as wide as the name label, which
    // matches the width centred in forSize.
    return { firstX + labelWidth + 10 + controlWidth + 10, firstRowY + row * rowStep, labelWidth, rowHeight };
}

//==============================================================================
FxModulePopup::FxModulePopup (TarrowindAudioProcessorEditor& owner, juce::AudioProcessorValueTreeState& parameterTree)
    : editor (&owner),
      parameters (parameterTree)
{
    // Returns null when no "pageNum" parameter exists; moduleNumberFor then treats the page as 1.
    pageNumber = parameters.getRawParameterValue (ParamID::pageNum);

    closeButton.setButtonText ({});
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeButton.onClick = [this] { closePopup(); };
    // The background image shows the cross; the button only takes the click.
    closeButton.setAlpha (0.0f);
    addAndMakeVisible (closeButton);

    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (titleLabel);

    backgroundImage = EditorResources::loadImage (EditorResources::fxPopupBackground());
    backgroundComponent = std::make_unique<juce::ImageComponent>();
    backgroundComponent->setImage (backgroundImage, juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible (*backgroundComponent);

    // The panel owns this look-and-feel, so clearControls and the destructor detach it from every
    // combo box before it is reset.
    dropdownLookAndFeel = std::make_unique<PopupDropdownLookAndFeel>();
    titleTypeface = EditorFonts::createEmbeddedTypeface();
}

FxModulePopup::~FxModulePopup()
{
    // The listener goes first so that no parameter callback reaches a panel whose controls are
    // being torn down.
    removeFollowListener();
    clearControls();
    dropdownLookAndFeel.reset();
}

//==============================================================================
int FxModulePopup::moduleNumberFor (int slot) const
{
    // The page is read afresh on each call, so a page change moves every slot to a different
    // module.
    const auto page = pageNumber != nullptr ? pageNumber->load() : 1.0f;

    // Truncation toward zero; values no page can take give no module.
    if (! (std::abs (page) < 1.0e6f))
        return -1;

    // The page truncates toward zero. For example, page 2 and slot 1 give 1 + 6 = 7, and page 1
    // and slot 0 give 3.
    return slot + 3 * (int) page;
}

juce::String FxModulePopup::moduleNameFor (int moduleNumber)
{
    // Built once on the first call; C++ makes that static initialisation thread-safe.
    static const juce::StringArray names = []
    {
        juce::StringArray result;
        for (const auto* label : fxModuleLabels)
            result.add (label);
        return result;
    }();

    // Out-of-range numbers show "UNKNOWN" in the title rather than failing.
    return isModuleNumber (moduleNumber) ? names[moduleNumber - firstModuleNumber] : juce::String ("UNKNOWN");
}

juce::String FxModulePopup::followParameterIDFor (int moduleNumber)
{
    static const juce::StringArray followIDs = []
    {
        juce::StringArray result;
        // Each ID is the module's parameter prefix followed by "Follow", the same ID that
        // controlSpecsForModule gives the Follow row.
        for (const auto* prefix : fxModulePrefixes)
            result.add (juce::String (prefix) + "Follow");
        return result;
    }();

    // A copy of a table entry shares its text, so this allocates nothing on a parameter callback.
    return isModuleNumber (moduleNumber) ? followIDs[moduleNumber - firstModuleNumber] : juce::String();
}

std::vector<ModuleControlSpec> FxModulePopup::controlSpecsForModule (int moduleNumber)
{
    if (! isModuleNumber (moduleNumber))
        return {};

    // This cast relies on FxModuleKind listing its kinds in the same order as fxModuleLabels and
    // fxModulePrefixes.
    const auto kind = static_cast<FxModuleKind> (moduleNumber - firstModuleNumber);
    const juce::String prefix (fxModulePrefixes[moduleNumber - firstModuleNumber]);

    std::vector<ModuleControlSpec> specs;

    // When present, the Follow row is always row 0, and updateFollowSelector relies on that.
    if (showsFollowRow (kind))
        specs.push_back (dropdownRow (prefix + "Follow", "Follow", followModeNames()));

    for (auto& row : moduleRows (kind))
        specs.push_back (std::move (row));

    // The two gain rows always close the list. For gate this gives Follow, Attack, Release, Input
    // Gain and Output Gain, five rows in all.
    specs.push_back (sliderRow (prefix + "Input", "Input Gain"));
    specs.push_back (sliderRow (prefix + "Output", "Output Gain"));
    return specs;
}

juce::String FxModulePopup::getModuleName (int slot) const
{
    return moduleNameFor (moduleNumberFor (slot));
}

juce::String FxModulePopup::getFollowParameterID() const
{
    const auto slot = moduleSlot.load();
    // A negative slot means the panel is closed, and the empty ID tells callers there is nothing
    // to listen to.
    return slot < 0 ? juce::String() : followParameterIDFor (moduleNumberFor (slot));
}

std::vector<ModuleControlSpec> FxModulePopup::getControlSpecs (int slot) const
{
    return controlSpecsForModule (moduleNumberFor (slot));
}

double FxModulePopup::qSliderSkew (double start, double end)
{
    // NormalisableRange maps a value to (proportion)^skew, so the skew that puts 3 at 0.5 is log
    // 0.5 / log of 3's linear proportion. With start 0.5 and end 10, the proportion is 2.5/9.5 =
    // 0.263, which gives a skew of about 0.519. This only makes sense when 3 lies strictly between
    // start and end.
    return std::log (0.5) / std::log ((3.0 - start) / (end - start));
}

//==============================================================================
void FxModulePopup::showForModule (int slot)
{
    // Slot and active are set before the listener is registered, so callbacks on other threads see
    // the new module.
    moduleSlot = slot;
    active = true;

    // Created on first opening and kept for later openings.
    if (blocker == nullptr)
        blocker = std::make_unique<PopupBlocker>();

    // Each re-add moves a child to the top, so the order becomes blocker, background, close
    // button, title, and then the rows added by createControls.
    addAndMakeVisible (*blocker);
    blocker->setBounds (getLocalBounds());

    // Re-adding moves the background above the blocker; resized places it.
    removeChildComponent (backgroundComponent.get());
    addAndMakeVisible (*backgroundComponent);

    titleLabel.setText (getModuleName (slot), juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    titleLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));

    // Re-adding also makes these visible again after closePopup hid them.
    removeChildComponent (&closeButton);
    removeChildComponent (&titleLabel);
    addAndMakeVisible (closeButton);
    addAndMakeVisible (titleLabel);

    createControls (slot);
    // Registered after the rows exist, so a posted follow update finds the Follow combo box.
    addFollowListener();

    // This lifts the close button and title above the rows that createControls just stacked on
    // top.
    closeButton.toFront (false);
    titleLabel.toFront (false);

    if (editor != nullptr)
        editor->hideMainControls();

    setVisible (true);
    toFront (false);
    // Places every child for the current size, including the rows.
    resized();
    repaint();
}

void FxModulePopup::closePopup()
{
    // The listener is removed first, and active and slot are cleared before the rows go, so a
    // follow update still queued finds the panel inactive and returns.
    removeFollowListener();
    active = false;
    moduleSlot = -1;
    clearControls();

    if (blocker != nullptr)
        blocker->setVisible (false);

    backgroundComponent->setVisible (false);
    closeButton.setVisible (false);
    titleLabel.setVisible (false);

    if (editor != nullptr)
        editor->showMainControls();

    setVisible (false);
    repaint();
}

void FxModulePopup::createControls (int slot)
{
    clearControls();
    const auto specs = getControlSpecs (slot);
    // Rows are placed here for the current size, and resized places them again when the size
    // changes.
    const auto layout = RowLayout::forSize (getWidth(), getHeight());

    for (int row = 0; row < (int) specs.size(); ++row)
    {
        const auto& spec = specs[(size_t) row];

        auto nameLabel = std::make_unique<juce::Label> (juce::String(), juce::String());
        nameLabel->setText (spec.label, juce::dontSendNotification);
        nameLabel->setBounds (layout.nameLabel (row));
        nameLabel->setJustificationType (juce::Justification::centred);
        nameLabel->setColour (juce::Label::textColourId, juce::Colour (0xff000000));
        addAndMakeVisible (*nameLabel);
        nameLabels.push_back (std::move (nameLabel));

        auto valueLabel = std::make_unique<PopupValueLabel>();
        valueLabel->setBounds (layout.valueLabel (row));
        // For slider rows this is the main parameter, not its Range twin.
        valueLabel->setParameterID (spec.parameterID);
        valueLabel->setJustificationType (juce::Justification::centred);
        valueLabel->setParameters (&parameters);
        addAndMakeVisible (*valueLabel);

        if (spec.kind == ModuleControlKind::slider)
        {
            auto slider = std::make_unique<PopupRangeSlider> ("Range");
            slider->setSliderStyle (juce::Slider::TwoValueHorizontal);
            slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            slider->setBounds (layout.control (row));

            // If the parameter is missing, the slider keeps its default range but still gets an
            // attachment.
            if (auto* parameter = parameters.getParameter (spec.parameterID))
            {
                // The track is linear in the parameter's units, except that Q puts 3 at its middle.
                const auto& range = parameter->getNormalisableRange();
                // The interval is copied so the track steps like the parameter.
                juce::NormalisableRange<double> sliderRange (range.start, range.end, range.interval);

                if (isQRangeParameter (spec.rangeParameterID))
                    sliderRange.skew = qSliderSkew (range.start, range.end);

                slider->setNormalisableRange (sliderRange);
            }

            addAndMakeVisible (*slider);
            valueLabel->setControl (slider.get());
            // This binds the slider to the setting and to its Range twin.
            rangeAttachments.push_back (std::make_unique<RangeSliderParameterAttachment> (
                parameters, spec.parameterID, spec.rangeParameterID, *slider));
            // controls, nameLabels and valueLabels each gain one entry per row, so the same index
            // names the same row; resized depends on this.
            controls.push_back (std::move (slider));
        }
        else
        {
            auto box = std::make_unique<juce::ComboBox> (juce::String());
            box->setBounds (layout.control (row));

            for (int item = 0; item < spec.choices.size(); ++item)
                box->addItem (spec.choices[item], item + 1);

            box->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xffffffff));
            box->setColour (juce::ComboBox::textColourId, juce::Colour (0xff000000));
            // Every box shares the panel's look-and-feel, which clearControls must detach before
            // the box is destroyed.
            box->setLookAndFeel (dropdownLookAndFeel.get());
            addAndMakeVisible (*box);
            valueLabel->setControl (box.get());
            comboBoxAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
                parameters, spec.parameterID, *box));
            controls.push_back (std::move (box));
        }

        valueLabels.push_back (std::move (valueLabel));
    }

    // Labels end above controls, and value labels above name labels.
    for (auto& control : controls)
        control->toFront (false);

    for (auto& label : nameLabels)
        label->toFront (false);

    for (auto& label : valueLabels)
        label->toFront (false);

    // Deferred to the message thread so that refreshRangeSliders runs once, after every attachment
    // exists.
    sliderRefresh.triggerAsyncUpdate();
}

void FxModulePopup::clearControls()
{
    // Children leave the panel before any of them is destroyed.
    for (auto& control : controls)
        removeChildComponent (control.get());

    for (auto& label : nameLabels)
        removeChildComponent (label.get());

    for (auto& label : valueLabels)
        removeChildComponent (label.get());

    // Attachments go before the controls they are bound to.
    comboBoxAttachments.clear();
    rangeAttachments.clear();

    // This applies to sliders too; it matters for the combo boxes that use dropdownLookAndFeel.
    for (auto& control : controls)
        control->setLookAndFeel (nullptr);

    controls.clear();
    nameLabels.clear();
    valueLabels.clear();
    // Children are hidden here; closePopup hides the rest.
    repaint();
}

void FxModulePopup::refreshRangeSliders()
{
    // Each attachment pulls its two parameter values into its slider.
    for (auto& attachment : rangeAttachments)
        attachment->updateFromParameters();
}

void FxModulePopup::addFollowListener()
{
    // Never more than one registration of the panel.
    removeFollowListener();

    // The ID comes from the current page and slot, and is empty when the panel is closed or the
    // module number is invalid.
    const auto id = getFollowParameterID();

    if (id.isNotEmpty())
    {
        parameters.addParameterListener (id, this);
        // Kept so removal uses this exact ID even after the page changes.
        registeredFollowID = id;
    }
}

void FxModulePopup::removeFollowListener()
{
    // Returns at once when nothing is registered, so closePopup and the destructor can both call
    // this.
    if (registeredFollowID.isEmpty())
        return;

    parameters.removeParameterListener (registeredFollowID, this);
    registeredFollowID.clear();
}

void FxModulePopup::parameterChanged (const juce::String& parameterID, float)
{
    // Any thread: compare and post, nothing else.
    if (active.load() && parameterID == getFollowParameterID())
        followUpdate.triggerAsyncUpdate();
}

void FxModulePopup::updateFollowSelector()
{
    // A queued update can arrive after closing or before the rows exist.
    if (! active.load() || controls.empty())
        return;

    const auto id = getFollowParameterID();
    auto* parameter = id.isNotEmpty() ? parameters.getParameter (id) : nullptr;

    if (parameter == nullptr)
        return;

    // convertFrom0to1 turns the normalised value back into a choice index; for three modes, 0.5
    // gives index 1.
    const auto index = juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue()));

    // Exciter, bitcrusher and lofi still get a listener, but their first row is the Input Gain
    // slider, so the cast fails and nothing changes.
    if (auto* box = dynamic_cast<juce::ComboBox*> (controls.front().get()))
        box->setSelectedItemIndex (index, juce::dontSendNotification);
}

void FxModulePopup::resized()
{
    const auto layout = RowLayout::forSize (getWidth(), getHeight());
    const auto s = layout.scale;

    if (dropdownLookAndFeel != nullptr)
        dropdownLookAndFeel->setScale (s);

    // Row fonts scale with the card; at scale 1 they are 14 points.
    const juce::Font rowFont (14.0f * s, juce::Font::plain);

    for (auto& label : nameLabels)
        label->setFont (rowFont);

    for (auto& label : valueLabels)
        label->setFont (rowFont);

    closeButton.setBounds (layout.closeButton);
    titleLabel.setBounds (layout.title);
    // The clamp keeps the title's font height positive even when a zero-size panel gives a scale
    // of 0.
    titleLabel.setFont (EditorFonts::embedded (titleTypeface, juce::jlimit (0.1f, 10000.0f, 25.0f * s), 0.12f * s));

    // The background covers only the design canvas area, while the blocker covers the whole panel.
    backgroundComponent->setBounds (DesignCanvas::forSize (getWidth(), getHeight()).area());

    if (blocker != nullptr)
        blocker->setBounds (getLocalBounds());

    // Rows are placed only while open. The size checks guard each list separately, since the rows
    // are indexed in parallel.
    if (active.load() && moduleSlot.load() >= 0)
    {
        for (int row = 0; row < (int) nameLabels.size(); ++row)
        {
            nameLabels[(size_t) row]->setBounds (layout.nameLabel (row));

            if (row < (int) controls.size())
                controls[(size_t) row]->setBounds (layout.control (row));

            if (row < (int) valueLabels.size())
                valueLabels[(size_t) row]->setBounds (layout.valueLabel (row));
        }
    }
}
