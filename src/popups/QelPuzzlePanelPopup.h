// What the catalogue's panel popups share: the panel's height, the title and close button, and the
// close button and the back key both closing the popup; texts that keep inside the panel.
#pragma once

#include <functional>
#include <string>

#include "src/popups/QelPuzzlePopupBase.h"

// The panel is 0.98 of the visible width and `panelHeightFactor` of the background image's height.
// Each popup class calls initBase(its type) from its constructor. Labels are made at the sizes the
// popups give them and shrunk only where a language's text would not fit: a button label to its
// image's face (addButton), a text to kTextShare of the panel's width.
class QelPuzzlePanelPopup : public QelPuzzlePopupBase {
public:
    static constexpr float kTextShare = 0.9f;

    void setScaleBasedOnParent() override;
    // The button sound, then the popup goes (popup manager removePopup(true)).
    bool closeBtnAction(QelPuzzleCustomButton* button) override;
    // The popup goes.
    void backButtonCallback(engine::Ref* object) override;

protected:
    explicit QelPuzzlePanelPopup(double panelHeightFactor) : panelHeightFactor_(panelHeightFactor) {}

    // The title of the popup's type at `fontSize` and `fractions` of the panel, then the close button;
    // a title that reaches the close button's height is shrunk to end left of it.
    void addTitleAndCloseBtn(float fontSize, const engine::Vec2& fractions);
    // addButton, with the label also kept within `labelShare` of the button's width.
    QelPuzzleCustomButton* addFittedButton(const std::string& stem, const engine::Vec2& fractions,
                                           const std::string& labelKey, int labelSize,
                                           std::function<bool(QelPuzzleCustomButton*)> action, float labelShare);
    // addText, kept within kTextShare of the panel's width.
    engine::Label* addFittedText(const std::string& key, float fontSize, const engine::Vec2& fractions,
                                 int rgbHex = kTextColor);

private:
    double panelHeightFactor_;
};
