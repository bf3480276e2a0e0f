#pragma once

namespace Rampart {

// A page of a menu: it knows how to show and hide itself.
class IMainMenuPage {
public:
    virtual ~IMainMenuPage() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

}  // namespace Rampart
