/*
 * Fixes the numeric value of each screen state and bottom panel state, and declares the conversion
 * of screen states to text.
 */
#pragma once
// The game's screen states and the states of the bottom button panel.
#include <cstdint>

namespace quibb {

enum class GameState : int32_t {
    NULL_ = 0,
    MENU_MAIN = 1,
    MENU_TICKETS_SCROLL = 2,
    MENU_TICKETS_ZOOM = 3,
    GAME_SCRATCH = 4,
    TICKET_DETAIL = 5,
    BINGO = 6,
    PYRAMID = 7,
    PYRAMID_SCRATCH = 8,
    PYRAMID_SELECT_SYMBOL = 9,
    PYRAMID_TICKET_DETAIL = 10,
    GAME_SCRATCH_VERSUS = 11,
};

// The values are not contiguous (4 and 6 are absent), and NULL_ is 7 here, not 0: a
// zero-initialized value means BUY_TICKET.
enum class BottomButtonsState : int32_t {
    BUY_TICKET = 0,
    GET_FREE_TICKET = 1,
    CHECK_WIN = 2,
    CHECK_WIN_BONUS = 3,
    SETTINGS_INDICATOR = 5,
    NULL_ = 7,
    MENU_TICKETS_SCROLL = 8,
    MENU_DAILY_MISSIONS = 9,
    HIDDEN = 10,
    MENU_PIGGY_BANK = 11,
    MENU_TICKET_DETAIL = 12,
    VIP_POPUP = 13,
    PROFILE_AVATAR_NAME_SELECTOR = 14,
    SLOT_MACHINE_POPUP = 15,
    MULTIPLAYER_START = 16,
    MULTIPLAYER_RESULT = 17,
};

const char* ToString(GameState state);

}  // namespace quibb
