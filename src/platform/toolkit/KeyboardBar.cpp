/*
 * The bar's element tree is built once, in the constructor, and stays hidden until Open shows the
 * panel's root. All typing goes into the text field, which holds the value, the caret and the
 * composition. After an edit Refresh updates the count and calls Place, which measures text
 * prefixes and shifts the text, caret and underline by the shared _scroll. Place also runs after
 * each layout of the viewport, since the room it measures against is known only then. Enter,
 * Escape and both click listeners finish through End, which closes the bar before telling its
 * listener.
 */
#include "platform/toolkit/KeyboardBar.h"

#include "platform/toolkit/TextFieldElement.h"
#include "platform/toolkit/TextMeasurer.h"
#include "platform/toolkit/Utf8Text.h"

#include <algorithm>
#include <string>

namespace Ulvane::Platform {
namespace {

constexpr float kCaretWidth = 2;

// Splits 0xRRGGBB into channels from 0 to 1: 0xFF5543 gives 255/255, 85/255 and 67/255, or about
// 1, 0.33 and 0.26.
Color Rgb(unsigned value, float alpha = 1) {
    return {static_cast<float>((value >> 16) & 0xFF) / 255, static_cast<float>((value >> 8) & 0xFF) / 255,
            static_cast<float>(value & 0xFF) / 255, alpha};
}

const Color kAccent = Rgb(0xFF5543);
const Color kInk = Rgb(0x1F1F24);
const Color kQuiet = Rgb(0x8A8A94);

std::shared_ptr<Element> Part(const char* type, const char* name) {
    auto part = Element::Create(type);
    part->SetName(name);
    return part;
}

// Paint-only moves, set only when they change so that an unchanged bar costs no restyle.
void ShiftX(Element& element, float x) {
    if (element.InlineStyle().translateX != Length::Px(x)) {
        element.SetStyle({.translateX = Length::Px(x)});
    }
}

}  // namespace

// The clipping box around the text; after each layout it keeps the caret in view.
class KeyboardBar::Viewport : public Element {
public:
    // Only the reference is stored here. The owner is still initializing its members at this point
    // and _field comes after _viewport, so this constructor must not call into the bar.
    explicit Viewport(KeyboardBar& owner) : Element("Box"), _owner(owner) { SetWantsFrames(true); }

protected:
    // Place and not Refresh: Refresh sets the count's text and style each time it runs, while
    // Place writes a style only where a value differs, so a repeated layout with the same sizes
    // changes nothing.
    void DidLayout() override { _owner.Place(); }

private:
    KeyboardBar& _owner;
};

KeyboardBar::KeyboardBar(float width, float height, const TextMeasurer* measurer)
    : _panel(width, height, measurer),
      _measurer(measurer),
      _outside(Part("Box", "keyboard_bar_outside")),
      _bar(Part("Box", "keyboard_bar")),
      _box(Part("Box", "keyboard_bar_box")),
      _caret(Part("Box", "keyboard_bar_caret")),
      _underline(Part("Box", "keyboard_bar_composition")),
      _limitLabel(Part("Label", "keyboard_bar_limit")),
      _done(Part("Button", "keyboard_bar_done")),
      _viewport(new Viewport(*this)),
      _field(TextFieldElement::Create()) {
    auto& root = _panel.Root();
    root.SetStyle({.display = Display::None});
    _outside->SetStyle({.position = Position::Absolute,
                        .left = Length::Px(0),
                        .top = Length::Px(0),
                        .width = Length::Percent(100),
                        .height = Length::Percent(100)});
    _bar->SetStyle({.position = Position::Absolute,
                    .left = Length::Px(0),
                    .bottom = Length::Px(0),
                    .width = Length::Percent(100),
                    .flexDirection = FlexDirection::Row,
                    .alignItems = Align::Center,
                    .columnGap = Length::Px(10),
                    .paddingLeft = Length::Px(12),
                    .paddingTop = Length::Px(10),
                    .paddingRight = Length::Px(12),
                    .paddingBottom = Length::Px(14),
                    .borderTopWidth = 1.0F,
                    .borderTopColor = Rgb(0xE6E6EC),
                    .borderTopLeftRadius = 14.0F,
                    .borderTopRightRadius = 14.0F,
                    .backgroundColor = Rgb(0xFFFFFF)});
    // A zero minimum width lets a long text scroll inside the box instead of widening the bar.
    _box->SetStyle({.height = Length::Px(38),
                    .minWidth = Length::Px(0),
                    .flexDirection = FlexDirection::Row,
                    .flexGrow = 1.0F,
                    .flexShrink = 1.0F,
                    .flexBasis = Length::Px(0),
                    .alignItems = Align::Center,
                    .paddingLeft = Length::Px(14),
                    .paddingRight = Length::Px(14),
                    .borderTopLeftRadius = 19.0F,
                    .borderTopRightRadius = 19.0F,
                    .borderBottomRightRadius = 19.0F,
                    .borderBottomLeftRadius = 19.0F,
                    .backgroundColor = Rgb(0xF2F2F5)});
    // Sits inside the box's side padding, so scrolled text is cut off before it reaches the
    // rounded ends.
    _viewport->SetStyle({.height = Length::Percent(100),
                         .minWidth = Length::Px(0),
                         .flexDirection = FlexDirection::Row,
                         .flexGrow = 1.0F,
                         .flexShrink = 1.0F,
                         .flexBasis = Length::Px(0),
                         .alignItems = Align::Center,
                         .overflow = Overflow::Hidden});
    // At least as wide as the box, so that an empty text still shows where typing goes.
    _field->SetName("keyboard_bar_text");
    _field->SetPicking(PickingMode::Ignore);
    // Without shrinking, a long text keeps its full width and overflows the viewport, which is
    // what lets Place slide it sideways.
    _field->SetStyle({.flexGrow = 1.0F, .flexShrink = 0.0F, .color = kInk, .fontSize = 15.0F});
    _caret->SetPicking(PickingMode::Ignore);
    // Centered on the viewport's height: in the 38 unit box the top is at 19 and the shift takes
    // back half of the caret's 20, so it spans 9 to 29. The underline, moved 10 down from the same
    // middle, starts at 29, level with the caret's foot.
    _caret->SetStyle({.position = Position::Absolute,
                      .left = Length::Px(0),
                      .top = Length::Percent(50),
                      .width = Length::Px(kCaretWidth),
                      .height = Length::Px(20),
                      .translateY = Length::Percent(-50),
                      .backgroundColor = kAccent});
    _underline->SetPicking(PickingMode::Ignore);
    _underline->SetStyle({.display = Display::None,
                          .position = Position::Absolute,
                          .left = Length::Px(0),
                          .top = Length::Percent(50),
                          .height = Length::Px(1.5F),
                          .translateY = Length::Px(10),
                          .backgroundColor = kInk});
    _limitLabel->SetPicking(PickingMode::Ignore);
    _limitLabel->SetStyle({.flexShrink = 0.0F, .color = kQuiet, .fontSize = 12.0F, .whiteSpace = WhiteSpace::NoWrap});
    _done->SetText("完成");
    _done->SetStyle({.height = Length::Px(34),
                     .flexShrink = 0.0F,
                     .justifyContent = Justify::Center,
                     .alignItems = Align::Center,
                     .paddingLeft = Length::Px(16),
                     .paddingRight = Length::Px(16),
                     .borderTopLeftRadius = 17.0F,
                     .borderTopRightRadius = 17.0F,
                     .borderBottomRightRadius = 17.0F,
                     .borderBottomLeftRadius = 17.0F,
                     .backgroundColor = kAccent,
                     .color = Rgb(0xFFFFFF),
                     .fontSize = 15.0F,
                     .fontWeight = FontWeight::Bold,
                     .whiteSpace = WhiteSpace::NoWrap});

    // The three are siblings that start at the viewport's left edge, so one scroll offset in Place
    // applies to all of them.
    _viewport->Add(_field);
    _viewport->Add(_underline);
    _viewport->Add(_caret);
    _box->Add(_viewport);
    _bar->Add(_box);
    _bar->Add(_limitLabel);
    _bar->Add(_done);
    // The outside box covers the whole panel, including the area of the bar. The bar has to come
    // after it to lie on top and keep its own clicks from dismissing it.
    root.Add(_outside);
    root.Add(_bar);

    _outside->AddListener(PointerEventType::Click, [this](PointerEvent&) { End(Ending::Dismissed); });
    _done->AddListener(PointerEventType::Click, [this](PointerEvent&) { End(Ending::Confirmed); });
}

KeyboardBar::~KeyboardBar() = default;

// A negative limit counts as none. The limit must be set before the value, so that the new text is
// cut to it and not to the limit of the previous opening.
void KeyboardBar::Open(std::string_view text, int characterLimit) {
    _limit = std::max(characterLimit, 0);
    _field->SetMaxLength(_limit);
    _field->SetValue(text);
    _scroll = 0;
    _open = true;
    _panel.Root().SetStyle({.display = Display::Flex});
    Refresh();
}

void KeyboardBar::Close() {
    if (_open) {
        _open = false;
        // Only the composition is dropped. The value stays, so Text() still gives the final text
        // to an end listener.
        _field->SetComposition("", 0);
        _panel.Root().SetStyle({.display = Display::None});
    }
}

const std::string& KeyboardBar::Text() const {
    return _field->Value();
}

// Works while the bar is closed too, unlike InsertText, SetComposition and PressKey.
void KeyboardBar::SetText(std::string_view text) {
    _field->SetValue(text);
    Refresh();
}

const std::string& KeyboardBar::Composition() const {
    return _field->Composition();
}

void KeyboardBar::InsertText(std::string_view text) {
    if (!_open) {
        return;
    }
    // A copy, because the field changes its value during the edit. Comparing afterwards keeps the
    // listener quiet when nothing went in, for example when the text is already at its limit.
    const std::string before = _field->Value();
    _field->InsertText(text);
    Refresh();
    if (_changed && _field->Value() != before) {
        _changed(_field->Value());
    }
}

// The change listener is not told here: it hears of text only once that is part of the value.
void KeyboardBar::SetComposition(std::string_view text, int cursor) {
    if (_open) {
        _field->SetComposition(text, cursor);
        Refresh();
    }
}

bool KeyboardBar::PressKey(Key key) {
    if (!_open) {
        return false;
    }
    // These two end the bar and so are taken before the field can see them.
    if (key == Key::Enter || key == Key::Escape) {
        End(key == Key::Enter ? Ending::Confirmed : Ending::Canceled);
        return true;
    }
    const auto edit = TextFieldElement::EditKeyOf(key);
    if (!edit) {
        return false;
    }
    const std::string before = _field->Value();
    _field->PressKey(*edit);
    // Needed even when the value is unchanged, since Left, Right, Home and End move the caret and
    // may scroll the text. Such a key still returns true, but the change listener is not called.
    Refresh();
    if (_changed && _field->Value() != before) {
        _changed(_field->Value());
    }
    return true;
}

Rect KeyboardBar::TextArea() const {
    return _box->ScreenRect();
}

void KeyboardBar::End(Ending ending) {
    if (!_open) {
        return;
    }
    // Closing first lets the listener call Open again without the new session being closed on
    // return. It also makes a second End do nothing.
    Close();
    if (_ended) {
        _ended(ending);
    }
}

void KeyboardBar::Refresh() {
    // The limit can differ between openings, so each branch sets the label's display as well.
    if (_limit > 0) {
        // Counts the value, not the shown text with its composition. An emoji outside the basic
        // plane takes two units, so "a😀" with a limit of 10 reads "3/10".
        const auto used = Utf8Text::Utf16Length(_field->Value());
        _limitLabel->SetText(std::to_string(used) + "/" + std::to_string(_limit));
        // Red once full, as a phone's counter turns when the next key would be refused.
        _limitLabel->SetStyle(
            {.display = Display::Flex, .color = used >= static_cast<std::size_t>(_limit) ? kAccent : kQuiet});
    } else {
        _limitLabel->SetStyle({.display = Display::None});
    }
    Place();
}

void KeyboardBar::Place() {
    // Measures on one unbounded line in the field's own computed style, to match the text as
    // drawn. Without a measurer each width is 0 and the caret stays at the left edge.
    const auto widthOf = [this](std::string_view text) {
        if (_measurer == nullptr || text.empty()) {
            return 0.0F;
        }
        return _measurer->Measure(text, _field->ComputedStyle(), std::nullopt).width;
    };
    const std::string& shown = _field->Text();
    // DisplayCaret() is an offset into the shown text, composition included; Caret(), used further
    // down, is where the composition begins.
    const float caret = widthOf(std::string_view(shown).substr(0, _field->DisplayCaret()));
    const float room = _viewport->LayoutRect().width;
    // Scrolls only as far as it must for the caret to show, and never past the text's end.
    if (caret - _scroll > room - kCaretWidth) {
        // With room for 100 and the caret at 150, the scroll becomes 52 and the caret is drawn
        // from 98 to 100. Moving it back to 30 then sets the scroll to 30.
        _scroll = caret - room + kCaretWidth;
    }
    if (caret < _scroll) {
        _scroll = caret;
    }
    // Pulls the text back after a deletion or once the box has grown. If a scroll of 52 is left
    // from a time when the room was 0, a text 50 wide in a room of 200 returns to 0. The inner max
    // keeps the upper bound from going below the lower one, which std::clamp requires.
    _scroll = std::clamp(_scroll, 0.0F, std::max(widthOf(shown) + kCaretWidth - room, 0.0F));

    ShiftX(*_field, -_scroll);
    ShiftX(*_caret, caret - _scroll);
    const auto& composition = _field->Composition();
    if (composition.empty()) {
        if (_underline->InlineStyle().display != Display::None) {
            _underline->SetStyle({.display = Display::None});
        }
        return;
    }
    // The composition sits in the shown text at the caret. With "ab", the caret after "a" and "xy"
    // being composed, the text shown is "axyb", and the underline runs from the width of "a" to
    // the width of "axy". Measuring prefixes, as for the caret, keeps the two aligned.
    const std::string_view head = std::string_view(shown).substr(0, _field->Caret());
    const float start = widthOf(head);
    const float end = widthOf(std::string_view(shown).substr(0, head.size() + composition.size()));
    if (_underline->InlineStyle().display != Display::Flex ||
        _underline->InlineStyle().width != Length::Px(end - start)) {
        _underline->SetStyle({.display = Display::Flex, .width = Length::Px(end - start)});
    }
    // May be negative when the composition starts left of the visible part; the viewport clips the
    // rest.
    ShiftX(*_underline, start - _scroll);
}

}  // namespace Ulvane::Platform
