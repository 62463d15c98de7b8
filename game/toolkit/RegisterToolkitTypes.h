/*
 * Declares the call that enters the toolkit's types in the registry.
 */
#pragma once
void RegisterToolkitTypes();
