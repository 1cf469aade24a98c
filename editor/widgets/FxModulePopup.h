#pragma once

#include "editor/DesignCanvas.h"
#include "editor/lookandfeel/PopupDropdownLookAndFeel.h"
#include "editor/widgets/PopupBlocker.h"
#include "editor/widgets/PopupRangeSlider.h"
#include "editor/widgets/PopupValueLabel.h"
#include "editor/widgets/RangeSliderParameterAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TarrowindAudioProcessorEditor;

enum class ModuleControlKind { slider, dropdown };

// One row of the pop-up: a setting with its Range twin on a range slider, or a stepped setting
// on a drop-down.
struct ModuleControlSpec
{
    juce::String parameterID;
    juce::String rangeParameterID; // empty for drop-down rows
    juce::String label;
    ModuleControlKind kind = ModuleControlKind::slider;
    juce::StringArray choices; // drop-down items in order; empty for slider rows
};

// The panel with the secondary settings of one effect module: its follow mode, the settings that
// have no knob on the page, and its input and output gain. The editor keeps one hidden instance
// over its whole area and opens it from a gear button. The panel remembers only the slot (0..2);
// the module is slot + 3 * page, worked out again from "pageNum" by every operation. Rows are
// built on opening and torn down on closing.
class FxModulePopup : public juce::Component,
                      private juce::AudioProcessorValueTreeState::Listener
{
public:
    FxModulePopup (TarrowindAudioProcessorEditor& owner, juce::AudioProcessorValueTreeState& parameterTree);
    ~FxModulePopup() override;

    void showForModule (int slot);
    void closePopup();

    bool isActive() const noexcept { return active.load(); }
    int getModuleSlot() const noexcept { return moduleSlot.load(); }

    juce::String getModuleName (int slot) const;
    juce::String getFollowParameterID() const;
    std::vector<ModuleControlSpec> getControlSpecs (int slot) const;

    // The module number for a slot on the current page: 3..26 on pages 1..8 (module index + 3).
    int moduleNumberFor (int slot) const;

    // The rows of module number m (3..26); any other m has none.
    static std::vector<ModuleControlSpec> controlSpecsForModule (int moduleNumber);
    static juce::String moduleNameFor (int moduleNumber);
    static juce::String followParameterIDFor (int moduleNumber);

    void createControls (int slot);
    void clearControls();
    void updateFollowSelector();
    void refreshRangeSliders();
    void addFollowListener();
    void removeFollowListener();

    // The Follow parameter the panel is registered on, empty when none.
    const juce::String& getRegisteredFollowID() const noexcept { return registeredFollowID; }

    void paint (juce::Graphics&) override {}
    void resized() override;

    // Read-only views for the editor's tests.
    const std::vector<std::unique_ptr<juce::Component>>& getControls() const noexcept { return controls; }
    const std::vector<std::unique_ptr<juce::Label>>& getNameLabels() const noexcept { return nameLabels; }
    const std::vector<std::unique_ptr<PopupValueLabel>>& getValueLabels() const noexcept { return valueLabels; }
    const std::vector<std::unique_ptr<RangeSliderParameterAttachment>>& getRangeAttachments() const noexcept { return rangeAttachments; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    PopupBlocker* getBlocker() const noexcept { return blocker.get(); }
    juce::ImageComponent* getBackgroundComponent() const noexcept { return backgroundComponent.get(); }
    PopupDropdownLookAndFeel& getDropdownLookAndFeel() const noexcept { return *dropdownLookAndFeel; }

    // Skew that puts a Q of 3 at the middle of a track from start to end.
    static double qSliderSkew (double start, double end);

    // Geometry of the title, close button and rows for a panel of the given size, placed on the
    // card where the background image draws it (centred like the editor's face).
    struct RowLayout
    {
        float scale;
        int firstRowY, rowStep, rowHeight, labelWidth, controlWidth, firstX;
        juce::Rectangle<int> closeButton, title;

        static RowLayout forSize (int width, int height) noexcept;
        juce::Rectangle<int> nameLabel (int row) const noexcept;
        juce::Rectangle<int> control (int row) const noexcept;
        juce::Rectangle<int> valueLabel (int row) const noexcept;
    };

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // A message to the message thread that never outlives the panel: destroying the panel
    // cancels it. Triggering is allocation-free, so parameter callbacks on the audio thread may post.
    struct PostedCall : juce::AsyncUpdater
    {
        explicit PostedCall (std::function<void()> f) : call (std::move (f)) {}
        ~PostedCall() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { call(); }
        std::function<void()> call;
    };

    TarrowindAudioProcessorEditor* editor = nullptr;
    juce::AudioProcessorValueTreeState& parameters;
    // Read by parameter callbacks on other threads.
    std::atomic<bool> active { false };
    std::atomic<int> moduleSlot { -1 };
    juce::Image backgroundImage;
    std::unique_ptr<juce::ImageComponent> backgroundComponent;
    std::unique_ptr<PopupBlocker> blocker;
    juce::TextButton closeButton;
    juce::Label titleLabel;
    std::vector<std::unique_ptr<RangeSliderParameterAttachment>> rangeAttachments;
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboBoxAttachments;
    std::vector<std::unique_ptr<juce::Label>> nameLabels;
    std::vector<std::unique_ptr<PopupValueLabel>> valueLabels;
    std::unique_ptr<PopupDropdownLookAndFeel> dropdownLookAndFeel;

    // Unregistering uses the ID that was registered, not one worked out from a page that may
    // have changed since.
    juce::String registeredFollowID;
    juce::Typeface::Ptr titleTypeface;
    std::atomic<float>* pageNumber = nullptr;

    PostedCall followUpdate { [this] { updateFollowSelector(); } };
    PostedCall sliderRefresh { [this] { refreshRangeSliders(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModulePopup)
};
