#pragma once
// Module1: the state the whole program shares for the length of a run.
//
// Each item is reached through a function here, made on first use and kept to the end of the run.
// Add further shared state (the signed-in user and rights, ...) as further functions or variables
// in this namespace.
#include <QString>
#include <QVariant>

namespace session {
class DateService;
}

namespace Module1 {

// The shared date service.
session::DateService& datesrv();

// The signed-in user and the four rights as stored in the users file (null when empty): set by
// the sign-in, read through session::rightGranted. A change of rights takes effect at the next run.
inline QString username;
inline QVariant inforight;
inline QVariant payright;
inline QVariant reportright;
inline QVariant toolsright;

// The name of the window that opened a picker; the picker hands its choice to that window.
inline QString callerform;

// The sales invoice number the sales invoice hands to the invoice-profit window.
inline QString invoicefn;

}  // namespace Module1
