#pragma once
// One function per table; each lives in the file named after its table.
#include "store/schema.h"

namespace store::layout {
Table users();                      // l.mdb t1
Table persons();                    // t1
Table goods();                      // t3
Table purchaseHeaders();            // t4
Table movements();                  // t5
Table salesHeaders();               // t6
Table personPurchasesSalesWork();   // t8
Table shopDetails();                // t9
Table invoicePrintWork();           // t10
Table salesReportWork();            // t11
Table statementWork();              // t12
Table profitByNumbersWork();        // t13
Table profitByDatesWork();          // t14
Table stockReportWork();            // t15
Table owners();                     // t16
Table ownerMovements();             // t17
Table expenses();                   // t18
Table marketers();                  // t19

// The shared layout of persons, owners and marketers.
Table party(const QString& name);
}  // namespace store::layout
