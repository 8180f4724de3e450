/*
 * Turns the live game into ordered JSON snapshots and keeps nothing between calls. A describe()
 * pass through eng::fields_json yields member text, members() parses it, and the builders combine
 * the result with values read straight from the world or entity. On a name clash those direct
 * values win: state_json assigns them last, while entity_json sets them first and skips described
 * fields whose key is taken. The dialog and advert functions instead write their keys into an
 * object the caller supplies, replacing any already there under the same names.
 */
#include "app/inspect.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields.h"
#include "game/core/state.h"

namespace app {
namespace {

// Collects the names of an entity's real fields, so running animations can be named.
class FieldNames : public eng::FieldVisitor {
 public:
  // The field's address is the key, since entity_json matches it against the double pointers the
  // tweens hold. The other overloads stay empty because such a pointer can only name a double.
  void operator()(std::string_view n, double& v) override { names.emplace_back(&v, std::string(n)); }
  void operator()(std::string_view, int&) override {}
  void operator()(std::string_view, bool&) override {}
  void operator()(std::string_view, std::string&) override {}
  void operator()(std::string_view, uint32_t&) override {}
  void operator()(std::string_view, uint64_t&) override {}
  std::vector<std::pair<const double*, std::string>> names;
};

// Takes a member list without its braces, so "gold":5 becomes {"gold":5} and empty text becomes
// {}. With exceptions off, malformed text comes back discarded and is replaced by an empty object,
// so callers can go on adding keys.
Json members(const std::string& fields) {
  Json j = Json::parse("{" + fields + "}", nullptr, /*allow_exceptions=*/false);
  return j.is_discarded() ? Json::object() : j;
}

}  // namespace

Json state_json(eng::World& w) {
  Json j = members(eng::fields_json([](eng::FieldVisitor& v) { game::gs().describe(v); }));
  j["room"] = w.room_name();
  j["frame"] = w.frame_count();
  j["view"] = {{"x", w.view().x}, {"y", w.view().y}, {"w", w.view().w}, {"h", w.view().h}};
  j["ended"] = w.ended();
  return j;
}

Json entity_json(eng::World& w, eng::Entity& e) {
  Json j;
  j["id"] = e.id();
  j["kind"] = e.kind().name;
  j["x"] = e.x;
  j["y"] = e.y;
  j["depth"] = e.depth;
  const eng::BBox b = e.bbox();
  j["bbox_left"] = b.left;
  j["bbox_top"] = b.top;
  j["bbox_right"] = b.right;
  j["bbox_bottom"] = b.bottom;
  j["visible"] = e.visible;
  const eng::Picture* p = e.picture();
  j["sprite"] = p ? p->name : "";
  j["image_index"] = e.image_index;
  j["image_alpha"] = e.image_alpha;
  j["image_xscale"] = e.image_xscale;
  j["image_yscale"] = e.image_yscale;
  j["image_angle"] = e.image_angle;
  Json timers = Json::object();
  // Only timers above zero are listed, so an entity with none pending gets an empty object.
  for (int i = 0; i < 12; ++i)
    if (e.timer(i) > 0) timers["timer" + std::to_string(i)] = e.timer(i);
  j["timers"] = timers;
  FieldNames names;
  e.describe(names);
  Json anim = Json::array();
  // Matching is by address, not value, so two fields holding the same number are not confused. A
  // tweened field that describe() does not report is left out.
  for (const double* f : w.tweens().fields_of(e.id()))
    for (auto& [ptr, name] : names.names)
      if (ptr == f) anim.push_back(name);
  j["animating"] = anim;
  const Json own = members(eng::fields_json([&e](eng::FieldVisitor& v) { e.describe(v); }));
  // The countdown timers ("timer0" .. "timer11") are listed under "timers" already; a kind's
  // own field may still be called "timer" (a booster's frames left).
  auto countdown = [](const std::string& key) {
    // The length test keeps a plain "timer" out of the match: "timer7" has only digits from index
    // 5 and is dropped, "timer" and "timer2x" stay.
    return key.size() > 5 && key.rfind("timer", 0) == 0 &&
           key.find_first_not_of("0123456789", 5) == std::string::npos;
  };
  for (auto& [key, val] : own.items())
    if (!j.contains(key) && !countdown(key)) j[key] = val;
  return j;
}

Json entities_json(eng::World& w, std::string_view kind) {
  Json arr = Json::array();
  const eng::KindInfo* k = eng::find_kind(kind);
  if (!k) return arr;
  for (eng::Entity& e : w.all_of(*k)) arr.push_back(entity_json(w, e));
  return arr;
}

void add_dialogs_json(Json& j, const eng::Modal& d, const eng::ViewRect& view) {
  j["messages"] = d.messages();
  const std::vector<eng::Modal::Question> q = d.waiting();
  j["question"] = q.empty() ? Json(nullptr) : Json{{"id", q.front().id}, {"text", q.front().text}};
  const std::optional<eng::CardLayout> l = d.layout(view.w, view.h);
  // Without a layout there are no boxes to report, so this returns before the buttons are read.
  if (!l) {
    j["card"] = nullptr;
    return;
  }
  Json buttons = Json::array();
  for (const eng::CardLayout::Button& b : l->buttons)
    buttons.push_back(
        {{"label", b.label}, {"x", b.box.x}, {"y", b.box.y}, {"w", b.box.w}, {"h", b.box.h}});
  j["card"] = {{"text", d.card_text()}, {"buttons", buttons}};
}

void add_advert_json(Json& j, const eng::AdStandin& ads, const eng::ViewRect& view) {
  using Card = eng::AdStandin::Card;
  auto box = [](const eng::AdStandin::Box& b) {
    return Json{{"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}};
  };
  Json a;
  a["showing"] = ads.card() == Card::Rewarded       ? "rewarded"
                 : ads.card() == Card::Interstitial ? "interstitial"
                                                    : "none";
  a["frames_left"] = ads.frames_left();
  a["interstitials_shown"] = ads.interstitials_shown();
  a["rewards_shown"] = ads.rewards_shown();
  a["reward_ready"] = ads.reward_ready();
  const auto banner = ads.banner_box(view.w, view.h);
  a["banner"] = banner ? box(*banner) : Json(nullptr);
  const auto card = ads.card_layout(view.w, view.h);
  a["close"] = card ? box(card->close) : Json(nullptr);
  j["advert"] = a;
}

}  // namespace app
