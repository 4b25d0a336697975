/*
 * Reports every rewarded video as unavailable, with a fixed message.
 */
#include "game/services/rewarded_video.h"

namespace zindra {

RewardedVideo::Availability RewardedVideo::Query() { return {false, "No video is available right now."}; }

}  // namespace zindra
