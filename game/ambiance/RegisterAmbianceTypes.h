/*
 * Declares the call that registers the ambiance types with TypeRegistry.
 */
#pragma once

void RegisterAmbianceTypes();
