#pragma once
// Cards built on their own, outside the ticket list, get their pictures from the shipped art package as the list
// gives them when it starts.
#include <gtest/gtest.h>

#include "tickets/AssetBundlesManager.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"

namespace quibb::test {

inline void GiveShippedArt(Ticket& t) {
    static const ArtPackage package = AssetBundlesManager::ReadPackage();
    ASSERT_TRUE(package.Ok()) << package.problems.front();
    const auto i = AssetBundlesManager::IndexFor(package.db->fgNames, t.ID());
    ASSERT_TRUE(i) << t.ID();
    TicketCardBuilder::ApplyArt(t, package.db->ticketsBG[*i], package.db->ticketsFG[*i]);
}

}  // namespace quibb::test
