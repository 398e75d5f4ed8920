#pragma once
// Analytics events. Placeholder until the service layer is built: events go nowhere.

namespace quibb {

class AnalyticsEvents {
public:
    static void GDPRYes() {}
    static void GDPRShown() {}
    static void Tutorial(int /*step*/) {}
};

}  // namespace quibb
