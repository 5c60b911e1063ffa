/*
 * Ties the start of the reads ahead to the sign-in window's mainWindowOpened signal, so nothing is
 * read before a user has signed in.
 */
#include "app/read_ahead.h"

#include <QObject>

#include "invoice/invoice_list_window.h"
#include "ledger/leftover_look.h"
#include "shell/signin_window.h"
#include "store/folder.h"
#include "store/read_ahead.h"

namespace app {

void readAheadAfterSignIn(Form3& signIn) {
  // The connection lives as long as the sign-in window, and each emission calls start again.
  QObject::connect(&signIn, &Form3::mainWindowOpened, [] {
    store::ReadAhead::start(store::dataFilePath(), {ledger::lookAheadForLeftovers(ledger::Headers::Sales),
                                                    ledger::lookAheadForLeftovers(ledger::Headers::Purchases),
                                                    invoice::readHeadersAhead(ledger::Headers::Sales),
                                                    invoice::readHeadersAhead(ledger::Headers::Purchases)});
  });
}

}  // namespace app
