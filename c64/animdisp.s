; Animation displayer: shows the steps of an animation one after another, each for its own number of frames,
; looping or going back and forth, with every step's corner at the top-left corner of the text screen as the
; object displayer shows an object. A step has up to 8 sprites, one hardware sprite each. The switch to the next
; step writes every sprite register at once in a raster interrupt below the screen (line 251, where the border
; hides every sprite), so no frame shows parts of two steps. A key press switches the sprites off, gives the
; interrupt back and returns to BASIC.
;
; Behind the program (placed there by the export): $1DFE the last step's number n - 1 (0..255), $1DFF playback
; (0 loop, 1 back and forth), $1E00 + k / $1F00 + k low / high byte of step k's record, $2000 + 64i the sprites the steps
; use (pointer $80 + i). A step's record, 38 bytes: 17 bytes for $D000..$D010 (X and Y of the 8 sprites, the X
; high bits), 10 for $D025..$D02E (the two multicolours, the 8 sprite colours), 8 sprite pointers, then $D015
; (sprites on), $D01C (multicolour sprites) and the step's delay in frames (1..255).

LastStep   = $1DFE
Playback   = $1DFF
RecordLo   = $1E00
RecordHi   = $1F00

Record     = $FB            ; (2) the record of the step shown
Step       = $033C          ; the step shown (cassette buffer)
Left       = $033D          ; frames left until the next step
Direction  = $033E          ; 1 forwards, $FF backwards

SwitchLine = 251            ; the first raster line below the text screen

RegsSize   = 17             ; record bytes for $D000..$D010
ColoursAt  = 17             ; 10 bytes for $D025..$D02E
PointersAt = 27             ; 8 bytes for $07F8..$07FF
SpritesOnAt = 35
MultiAt    = 36
DelayAt    = 37

.include "kernal.inc"

.segment "LOADADDR"
        .word   $1D00

.segment "CODE"
start:
        lda     #147                    ; clear the screen
        jsr     CHROUT
        lda     #0
        sta     $D015
        lda     #1                      ; the first interrupt goes back from "step 1" to step 0
        sta     Left
        sta     Step
        lda     #$FF
        sta     Direction

        TakeInterrupt irq               ; the raster interrupt instead of the CIA one
        lda     #SwitchLine
        sta     $D012
        RasterUntilKey

; Once a frame, below the screen: counts the step's frames down and at 0 shows the next step.
irq:    asl     $D019
        dec     Left
        bne     done

        lda     Step                    ; the next step: one on in the direction of play, turning at the ends
        ldx     Direction
        bmi     back
        cmp     LastStep
        bcc     next
        lda     Playback                ; at the last step: the first again (loop) ...
        beq     show
        ldx     #$FF                    ; ... or backwards (a single step stays)
        lda     Step
        beq     show
        bne     turn                    ; always
back:   cmp     #1
        bcs     next
        ldx     #1                      ; at the first step: forwards (a single step stays)
        cmp     LastStep
        bcs     show
turn:   stx     Direction
next:   clc
        adc     Direction
show:   sta     Step
        tax
        lda     RecordLo,x
        sta     Record
        lda     RecordHi,x
        sta     Record + 1

        ldy     #RegsSize - 1           ; positions and X high bits
:       lda     (Record),y
        sta     $D000,y
        dey
        bpl     :-
        ldy     #PointersAt - 1         ; multicolours and sprite colours
:       lda     (Record),y
        sta     $D025 - ColoursAt,y
        dey
        cpy     #ColoursAt
        bcs     :-
        ldy     #SpritesOnAt - 1        ; sprite pointers
:       lda     (Record),y
        sta     $07F8 - PointersAt,y
        dey
        cpy     #PointersAt
        bcs     :-
        ldy     #SpritesOnAt
        lda     (Record),y
        sta     $D015
        iny
        lda     (Record),y
        sta     $D01C
        iny
        lda     (Record),y
        sta     Left
done:   jmp     KernalIrq
