'use strict';

const scales = {
  s: [[1, 's'], [1e-3, 'ms'], [1e-6, 'µs'], [1e-9, 'ns']],
  B: [[1e6, 'MB'], [1e3, 'KB'], [1, 'B']],
};

function format(value, unit = '') {
  const steps = scales[unit] ?? [[1, unit]];
  const [size, name] = steps.find(([least]) => Math.abs(value) >= least) ?? steps.at(-1);
  const digits = unit === '' && Number.isInteger(value) ? {} : { maximumSignificantDigits: 3 };
  return `${(value / size).toLocaleString('en-US', digits)} ${name}`.trimEnd();
}

const line = (...cells) => `| ${cells.join(' | ')} |`;

const heading = `${line('figure', 'ours', 'peer', "peer's", 'ratio', 'bar', 'met')}\n${'|---'.repeat(7)}|`;

/** The name of the peer that a row is judged against, with the figures of the others. */
function nameOf(peers, theirs, strongest, unit) {
  const others = peers.flatMap(({ peer }, index) =>
    index === strongest ? [] : `${peer}: ${format(theirs[index], unit)}`,
  );
  return others.length ? `${peers[strongest].peer} (the faster; ${others.join(', ')})` : peers[strongest].peer;
}

/**
 * A row's line of the Markdown table, and whether its medians meet its bar. Of several peers, the one that makes
 * the bar the hardest to meet is the row's peer, and the others' figures are told beside its name.
 */
function judge({ figure, unit, peer, peers = [{ peer }], atMost, atLeast }, ours, ...theirs) {
  const alone = theirs.length === 0;
  const strongest = theirs.indexOf(atMost === undefined ? Math.max(...theirs) : Math.min(...theirs));
  const judged = alone ? ours : ours / theirs[strongest];
  const met = atMost === undefined ? judged >= atLeast : judged <= atMost;
  const comparison = alone
    ? ['', '', '']
    : [nameOf(peers, theirs, strongest, unit), format(theirs[strongest], unit), judged.toFixed(2)];
  const bar = `${atMost === undefined ? '≥' : '≤'} ${format(atMost ?? atLeast, alone ? unit : '')}`;
  return { met, text: line(figure, format(ours, unit), ...comparison, bar, met ? 'yes' : '**no**') };
}

module.exports = { heading, judge };
