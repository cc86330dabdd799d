#pragma once

class MainWindowServices;

// Whether the logged-in user is an ordinary user: security is on and he is not the administrator.
bool IsOrdinaryUser();

// For an ordinary user, shows "Action not authorized!..." and returns true; returns false for anyone
// else. Commands for the administrator call it first, so a direct call is refused as the menu is.
bool RefuseRestrictedUser(MainWindowServices& services);
