// Plain English prose written for these tests: the plaintexts that the key
// tests encipher. Mixed case, punctuation and line breaks as ordinary text
// has them.
#ifndef COINCIDENCE_TEST_ENGLISH_PASSAGES_HPP
#define COINCIDENCE_TEST_ENGLISH_PASSAGES_HPP

namespace passages {

// The raw string keeps its line breaks as bytes, starts at "The" with no leading newline, and ends
// at the first closing parenthesis followed by a double quote, so the prose must not contain that
// pair. key_helpers::encipher and letters_from count letters only: the first five are THEHA, and
// rewrapping lines or changing punctuation moves no key position, but adding or removing one
// letter shifts every later one. encipher_by_position counts every byte instead, so there the h of
// "harbour" has position 4, not 3, and a changed space matters too. This is a pointer, so sizeof
// does not give the text's length.
inline const char* const english = R"(The harbour town woke slowly on the morning the new keeper arrived. Fishing
boats were already out beyond the breakwater, their lamps still burning in the
grey light, and the gulls had begun their daily quarrel over the nets that lay
drying along the quay. Nobody paid much attention to the young woman who
stepped off the coach with a single trunk and a letter of appointment folded
into her coat pocket.

She walked up the hill road to the lighthouse without stopping, although the
wind pushed hard against her and the path was steep and loose with stones. At
the top she found the old keeper sitting on a bench beside the door, smoking a
pipe and watching the weather come in from the west. He looked at her letter,
then at her boots, and finally at the sky, and said that she would do well
enough if she could keep the lamp trimmed and the glass clean through the
winter storms.

The work was harder than she had imagined. Every evening she carried oil up
the spiral stair, one hundred and twelve steps, and every morning she polished
the great lens until no smear of soot remained on its brass and crystal. In
the long hours between she kept the log, writing down the wind, the state of
the sea, and every ship that passed within sight of the point. Some nights
there were none at all; on others the lights of a dozen vessels moved across
the dark water like slow lanterns carried through a field.

In the middle of January a gale blew for four days without pause. The windows
rattled in their frames, spray reached the gallery rail, and the whole tower
seemed to hum with the force of the wind. On the third night she saw a small
cargo ship labouring towards the rocks, its sails torn and its steering gone.
She could do nothing but keep the light burning and ring the bell, hour after
hour, until her arms ached and her hands were raw from the cold rope. By dawn
the ship had drifted clear of the reef and dropped anchor in the shelter of
the bay, and the town came down to the shore to watch the crew row in.

Years later, when people asked her why she had stayed so long in such a lonely
place, she would say that a lighthouse is a kind of promise. It tells every
sailor that someone is awake, that the dangerous places are marked, and that
the way home can still be found. Keeping that promise, she said, was worth a
great deal of climbing and a great many sleepless nights.

A market garden on the edge of a city is a busy place in early summer. Before
the sun is fully up the growers are cutting lettuce, pulling radishes and
tying bunches of herbs, and the first van leaves for the morning market while
the grass is still wet. Each crop has its own rhythm: beans must be picked
every second day or they grow tough, strawberries must be gathered the moment
they turn red, and potatoes can wait in the ground until someone has time to
lift them. A good grower learns to read the weather, the soil and the habits
of insects, and to plan a season that may be ruined by one night of frost.

Most of the knowledge passes from one generation to the next by example rather
than by books. A child who follows a parent along the rows learns how deep to
sow a carrot seed, how to tell a weed from a seedling, and why the compost heap
must be turned. These lessons are rarely written down, yet they are precise
and practical, refined by many years of trial and mistake. When such a garden
is sold and built over, the knowledge often disappears with it, and the city
loses a quiet source of fresh food and useful skill.
)";

}  // namespace passages

#endif
