/*
 * Turns a GameState into its enumerator's name as a string literal, so the result needs no freeing
 * and stays valid for the whole run.
 */
#include "core/GameState.h"

namespace quibb {

const char* ToString(GameState state) {
    switch (state) {
        // This text drops the enumerator's trailing underscore, so it reads "NULL".
        case GameState::NULL_:
            return "NULL";
        case GameState::MENU_MAIN:
            return "MENU_MAIN";
        case GameState::MENU_TICKETS_SCROLL:
            return "MENU_TICKETS_SCROLL";
        case GameState::MENU_TICKETS_ZOOM:
            return "MENU_TICKETS_ZOOM";
        case GameState::GAME_SCRATCH:
            return "GAME_SCRATCH";
        case GameState::TICKET_DETAIL:
            return "TICKET_DETAIL";
        case GameState::BINGO:
            return "BINGO";
        case GameState::PYRAMID:
            return "PYRAMID";
        case GameState::PYRAMID_SCRATCH:
            return "PYRAMID_SCRATCH";
        case GameState::PYRAMID_SELECT_SYMBOL:
            return "PYRAMID_SELECT_SYMBOL";
        case GameState::PYRAMID_TICKET_DETAIL:
            return "PYRAMID_TICKET_DETAIL";
        case GameState::GAME_SCRATCH_VERSUS:
            return "GAME_SCRATCH_VERSUS";
    }
    // Reached only by a value cast from outside the enumerators, such as 12; the caller still gets
    // a printable string.
    return "?";
}

}  // namespace quibb
