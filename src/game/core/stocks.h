#pragma once
// The stock of every crop at once, as the controller and the developer keys change it.
namespace game {

void clear_stocks();           // every stock 0
void add_to_stocks(double n);  // n more of every crop
void cap_stocks(double cap);   // a stock above `cap` is cut back to it

}  // namespace game
