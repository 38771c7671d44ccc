// The method groups of this folder, one per concern; services.cpp joins them.
#pragma once

#include "frame/method_context.h"

namespace dravix::frame::services {

Contribution entityMethods();     // GetBRec, Del, GetC, IDLast, OMove
Contribution measuringMethods();  // Angle2P, DisP
Contribution numericMethods();    // MAX, MIN, Avr, Dis, DisF, R, RUP, RDN, Bt, ArcSin, ArcCos
Contribution countMethods();      // GetNOLayer, GetNType, GetNTypeLayer
Contribution layerMethods();      // MLayer
Contribution pathMethods();       // GetFolder, GetNs, GetFileName
Contribution caseMethods();       // UpperCase, LowerCase, TitleCase, ReverseCase

}  // namespace dravix::frame::services
