#pragma once
// What the program reads ahead after the sign-in (store::ReadAhead), so that the first opening of
// a window in the run finds it ready: the leftover look of the sales and then the purchase
// invoice window (the whole ledger, from one index), then the headers of the sales and the
// purchase invoice lists.
class Form3;

namespace app {

// Starts the reads ahead on the data file once the sign-in window has opened the main window.
// The program's main() holds a store::ReadAhead::Scope, which ends them as the program ends.
void readAheadAfterSignIn(Form3& signIn);

}  // namespace app
