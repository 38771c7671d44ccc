// The host's object model in one include: what the library sees of the host.
#pragma once

#include "host/api/acad_collections.h"
#include "host/api/acad_document.h"
#include "host/api/acad_entities.h"
#include "host/api/acad_object.h"
#include "host/api/host_errors.h"
