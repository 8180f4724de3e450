#pragma once
// Every kind of the rewards: the advert service, the offers, the boosters, the customer
// refresh, the chest and the daily spin.
#include "game/rewards/ads.h"
#include "game/rewards/boosters.h"
#include "game/rewards/chest.h"
#include "game/rewards/offers.h"
#include "game/rewards/refresh.h"
#include "game/rewards/spin.h"
