// A header in the fixture's core folder that no library lists.
#pragma once
