#pragma once
// The platform's message box and yes/no question as a card drawn over the game's frame, for the
// builds that have no native dialog worth using (the desktop and the browser, where a blocking
// box stops the frame loop and the storage sync, and looks like a broken page on a phone).
//
// - A message is a card with its text and OK; a question a card with its text, YES and NO.
//   Cards queue in the order they were asked for and show one at a time.
// - While a card is up the game runs on underneath, but every press and release goes to the
//   card alone (the host routes them here, see engine/host.h). A button answers when it is
//   pressed and let go on; pressing one and letting go elsewhere answers nothing.
// - YES or NO posts the question's answer as an async event: "id" (the value `ask` returned)
//   and "status" ("1" yes, "0" no), which the world hands out in its next frame. OK posts
//   nothing.
// - Every message and every question is also kept for tools (farmsim's `state`): the messages
//   given so far, and the questions still waiting.
//
// Two modes decide whether cards are shown at all:
// - Cards (the desktop and the browser): as above.
// - Recorded (farmsim's default): nothing is shown and no input is taken; a question waits until
//   a script answers it (`answer_oldest`).
//
// The card's pictures and its font are painted by the art under the names in `CardArt`; without
// them a card still takes the pointer and answers, it only draws less.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/platform.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"

namespace eng {

// What the art paints for the card, and how.
struct CardArt {
  // The card: one frame drawn in nine parts, its corners `kCorner` pixels square kept as they
  // are and the rest stretched.
  static constexpr const char* kCard = "sCard";
  // The buttons, in nine parts the same way: frames kButtonGo (OK and YES), kButtonStop (NO),
  // each followed by its pressed look.
  static constexpr const char* kButton = "sCardButton";
  static constexpr int kButtonGo = 0, kButtonStop = 2;
  static constexpr int kCorner = 8;
  // The card's own font: a white strip (drawn tinted), one frame per character of kGlyphs, every
  // printable ASCII character, with "," and "$" as plain punctuation.
  static constexpr const char* kFont = "sCardFont";
  static constexpr const char* kGlyphs =
      " !\"#$%&'()*+,-./"
      "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
  static constexpr int kFontSep = 1;
  static constexpr int kCapRows = 7;  // the capitals' height, from the top of a frame
};

// A picture drawn in nine parts: its corners (CardArt::kCorner square, or less on a small
// picture) as they are, its edges stretched along them and its middle both ways, so one small
// picture makes a card or a button of any size. Its top-left corner at (x, y), w x h.
void draw_nine(Canvas& c, const Assets& a, SpriteId s, int frame, double x, double y, double w,
               double h, Color tint, double alpha);

// Where a card and its buttons lie, in view units (from the view's top-left corner).
struct CardLayout {
  struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool holds(double px, double py) const {
      return px >= x && px < x + w && py >= y && py < y + h;
    }
  };
  enum class Answer { Ok, Yes, No };
  struct Button {
    Box box;
    Answer answer;
    const char* label;
  };
  Box card;
  double text_top = 0;  // the text is centred on the card, its first line's top here
  int wrap = 0;         // the text's wrapping width, font pixels
  std::vector<Button> buttons;
};

class Modal : public Dialogs {
 public:
  enum class Mode { Cards, Recorded };
  using Post = std::function<void(AsyncEvent)>;
  struct Question {
    int id;
    std::string text;
  };

  // Layout, in view units.
  static constexpr int kMaxWidth = 240;  // the card on a wide view
  static constexpr int kMargin = 10;     // the least room left and right of it
  static constexpr int kPad = 14;        // inside the card, around the text and the buttons
  static constexpr int kLineSep = 12;    // between the tops of two lines of text
  static constexpr int kButtonH = 28;    // a fingertip, on a phone's 188-unit view too
  static constexpr int kButtonMaxW = 88;
  static constexpr int kButtonGap = 12;
  static constexpr int kPopFrames = 10;  // the card's way in

  explicit Modal(Mode mode = Mode::Cards) : mode_(mode) {}
  Mode mode() const { return mode_; }

  // ---- Dialogs
  void message(const std::string& text) override;
  int ask(const std::string& text) override;

  // ---- the host's side
  // Where answers go (the world's async queue); answers given before this is set are dropped.
  void set_post(Post p) { post_ = std::move(p); }
  // Finds the card's pictures and builds its font.
  void attach(const Assets& assets);
  // A card is up: it is drawn over the frame and takes every press.
  bool up() const { return mode_ == Mode::Cards && !cards_.empty(); }
  // One game frame passes (the card's way in).
  void tick();
  // The pointer, in view units of a view `vw` x `vh`: a press while a card is up (anywhere, on
  // it or not), its moves, its release where it last moved, or its loss (the game went to the
  // background).
  void press(double x, double y, double vw, double vh);
  void move(double x, double y);
  void release(double vw, double vh);
  void cancel_press() {
    pressing_ = false;
    press_button_ = -1;
  }
  // Draws the card up over a frame whose canvas maps view units from (0, 0).
  void draw(Canvas& c, double vw, double vh) const;
  // The card up, laid out on a view `vw` x `vh`; none while no card is up.
  std::optional<CardLayout> layout(double vw, double vh) const;

  // ---- a script's side
  // Answers the oldest question still waiting, as its YES or NO would; false when none waits.
  bool answer_oldest(bool yes);
  // Every message given so far, oldest first.
  const std::vector<std::string>& messages() const { return messages_; }
  // The questions still waiting, oldest first.
  std::vector<Question> waiting() const;
  // The text on the card up (empty when none is).
  std::string card_text() const;

 private:
  struct Card {
    bool question;
    int id;
    std::string text;
  };
  void answer(const Card& c, bool yes);
  void next_card();  // the front card is done with
  int pressed_button(double vw, double vh) const;

  Mode mode_;
  Post post_;
  std::deque<Card> cards_;  // Cards: every card, the front one up; Recorded: the questions
  std::vector<std::string> messages_;
  int next_id_ = 1;
  int age_ = 0;  // frames the front card has been up
  bool pressing_ = false;
  int press_button_ = -1;   // the button the press began on
  double px_ = 0, py_ = 0;  // the pressing pointer, view units
  // Art.
  const Assets* assets_ = nullptr;
  Font font_;
  SpriteId card_ = 0, button_ = 0;
};

}  // namespace eng
